// A system without /proc (a container or a chroot that lacks it): the program still finds
// its decoder, from the name it was started by, and reads the file, run from the build
// folder or installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "JetTestSupport.h"
#include "support/CommandRunner.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

namespace fs = std::filesystem;

// Runs `program` with `arguments` from `folder` in a mount namespace of its own whose
// /proc is gone.
CommandResult withoutProc(const fs::path& folder, const std::string& program,
                          const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {
        "unshare",
        "-m",
        "sh",
        "-c",
        R"(umount -l /proc && test ! -e /proc/self && cd "$1" && shift && exec "$@")",
        "sh",
        folder.string(),
        program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runCommand(command);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // the sanitizers' own runtime reads /proc
#else
constexpr bool kSanitized = false;
#endif

bool canUnmountProc() {
    return geteuid() == 0 &&
           runCommand({"unshare", "-m", "sh", "-c", "umount -l /proc"}).exitCode == 0;
}

TEST(WithoutProc, TheProgramFindsItsDecoderAndReadsTheFile) {
    if (kSanitized) {
        GTEST_SKIP() << "a sanitized program cannot run without /proc";
    }
    if (!canUnmountProc()) {
        GTEST_SKIP() << "needs root and unshare to hide /proc";
    }
    TempDirectory directory;
    const fs::path file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    const std::vector<std::string> query = {file.string(),
                                            "SELECT DSAGENCIA, CDSUCUR FROM Agencias "
                                            "ORDER BY DSAGENCIA, CDSUCUR"};
    const fs::path built = ORVANTA_QUERY_TOOL;
    const fs::path installed = directory.path() / "usr";
    fs::create_directories(installed / "bin");
    fs::create_directories(installed / "libexec" / "orvanta");
    fs::copy_file(built, installed / "bin" / "orvanta-query");
    fs::copy_file(built.parent_path() / "orvanta-decoder",
                  installed / "libexec" / "orvanta" / "orvanta-decoder");
    fs::create_symlink(built, directory.path() / "linked-query");

    CommandResult expected = runCommand({built.string(), query[0], query[1]});
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    ASSERT_NE(expected.out, "");
    struct Case {
        const char* how;
        fs::path folder;
        std::string program;
    };
    for (const Case& run : {
             Case{"from the build folder", "/", built.string()},
             Case{"installed", "/", (installed / "bin" / "orvanta-query").string()},
             Case{"installed, by a name relative to where it starts", installed,
                  "./bin/orvanta-query"},
             Case{"through a link", "/", (directory.path() / "linked-query").string()},
         }) {
        const CommandResult result = withoutProc(run.folder, run.program, query);
        EXPECT_EQ(result.exitCode, 0) << run.how << ": " << result.err;
        EXPECT_EQ(result.out, expected.out) << run.how;
        EXPECT_EQ(result.err, "") << run.how;
    }
}

}  // namespace
}  // namespace orvanta::testing
