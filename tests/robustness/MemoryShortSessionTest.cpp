// The window on a large directory under a cap on the program's address space, as
// `ulimit -v` sets it for the program and its decoders: from too little to enough, each
// load lists the agencies or says that the system lacks the resources, the second load
// of a session too, and never calls the sound file damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/jet/JetMessages.h"
#include "demo/DemoDirectory.h"
#include "support/CommandRunner.h"
#include "support/TempDirectory.h"
#include "support/WorkingDirectoryGuard.h"

namespace orvanta::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// How often `text` holds `part`.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(MemoryShortSession, EachLoadListsTheAgenciesOrSaysTheSystemLacksResources) {
    if (kUnderAddressSanitizer) {
        GTEST_SKIP() << "the address sanitizer needs more address space than any cap allows";
    }
    TempDirectory directory;
    directory.writeDatabase("Agencias.mdb",
                            demo::buildDemoDirectory({.agencies = 100000, .brandsPerAgency = 5}));
    const std::string scenario = directory.file("twice.txt").string();
    std::ofstream(scenario) << "load\ndump\nload\ndump\n";
    WorkingDirectoryGuard inDirectory(directory.path());
    const std::string lacking =
        R"("text":")" + jet::messages::noSystemResources("Agencias.mdb") + "\"";
    bool lacked = false;
    bool listed = false;
    for (const int mebibytes : {48, 56, 64, 72, 80, 88, 96, 1024}) {
        const CommandResult result = runCommand(
            {"prlimit", "--as=" + std::to_string(mebibytes << 20), ORVANTA_DRIVE_PATH, scenario});
        if (result.err.find("error while loading shared libraries") != std::string::npos) {
            continue;  // too little for the system to start the program
        }
        ASSERT_EQ(result.exitCode, 0) << mebibytes << " MiB: " << result.err;
        const std::size_t messages = occurrences(result.out, "\"buttons\":");
        EXPECT_EQ(occurrences(result.out, lacking), messages)
            << mebibytes << " MiB: " << result.out.substr(result.out.find("\"messages\""), 600);
        lacked = lacked || messages > 0;
        listed = listed || result.out.find(R"("List1":{"items":[")") != std::string::npos;
    }
    EXPECT_TRUE(lacked);
    EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace orvanta::testing
