// The program only ever reads its directory file: a whole session leaves it as it was,
// and a file that cannot be written to, by permission or by a read-only mount, opens and
// serves the session as usual.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "SessionRun.h"
#include "demo/DemoDirectory.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

namespace fs = std::filesystem;

void writeDemoDirectory(const TempDirectory& directory) {
    directory.writeDatabase("Agencias.mdb", demo::buildDemoDirectory({}));
}

bool isUsableSession(const SessionOutcome& outcome) {
    return outcome.errors.empty() && outcome.listedAgencies > 0 && outcome.listPrinted;
}

void expectUsableSession(const SessionOutcome& outcome) {
    EXPECT_TRUE(outcome.errors.empty()) << outcome.errors.front();
    EXPECT_GT(outcome.listedAgencies, 0);
    EXPECT_TRUE(outcome.listPrinted);
}

struct FileState {
    std::string bytes;
    struct stat status {};
};

FileState stateOf(const fs::path& file) {
    FileState state;
    std::ifstream in(file, std::ios::binary);
    state.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    EXPECT_EQ(stat(file.c_str(), &state.status), 0);
    return state;
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

TEST(ReadOnlyFile, aWholeSessionLeavesTheFileAsItWas) {
    TempDirectory directory;
    writeDemoDirectory(directory);
    const fs::path file = directory.file("Agencias.mdb");
    // A time long past, so that any write would show in the modification time.
    const timespec past[2] = {{978307200, 0}, {978307200, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), past, 0), 0);
    const FileState before = stateOf(file);

    expectUsableSession(runFullSession(directory.path()));

    const FileState after = stateOf(file);
    EXPECT_TRUE(after.bytes == before.bytes) << "the file's contents changed";
    EXPECT_EQ(after.status.st_size, before.status.st_size);
    EXPECT_TRUE(sameTime(after.status.st_mtim, before.status.st_mtim))
        << "modification time changed";
    EXPECT_TRUE(sameTime(after.status.st_ctim, before.status.st_ctim))
        << "status change time changed";
    EXPECT_EQ(after.status.st_mode, before.status.st_mode);
}

TEST(ReadOnlyFile, aFileWithoutWritePermissionOpensAsUsual) {
    TempDirectory directory;
    writeDemoDirectory(directory);
    fs::permissions(directory.file("Agencias.mdb"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(directory.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const SessionOutcome outcome = runFullSession(directory.path());
    fs::permissions(directory.path(), fs::perms::owner_all);
    expectUsableSession(outcome);
}

// Exit statuses of the child that runs the session on a read-only mount.
constexpr int sessionUsable = 0;
constexpr int sessionFailed = 1;
constexpr int cannotMount = 77;

// Runs in a mount namespace of its own, so that nothing it mounts outlives it.
int sessionOnReadOnlyMount(const fs::path& mountPoint) {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64m") != 0) {
        return cannotMount;
    }
    const TempDirectory scratch;
    writeDemoDirectory(scratch);
    fs::copy_file(scratch.file("Agencias.mdb"), mountPoint / "Agencias.mdb");
    if (mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        return cannotMount;
    }
    const int writable = open((mountPoint / "Agencias.mdb").c_str(), O_WRONLY);
    if (writable >= 0 || errno != EROFS) {
        return sessionFailed;
    }
    return isUsableSession(runFullSession(mountPoint)) ? sessionUsable : sessionFailed;
}

TEST(ReadOnlyFile, aFileOnAReadOnlyMountOpensAsUsual) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "mounting needs root";
    }
    TempDirectory mountPoint;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        _exit(sessionOnReadOnlyMount(mountPoint.path()));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == cannotMount) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    EXPECT_EQ(WEXITSTATUS(status), sessionUsable);
}

}  // namespace
}  // namespace orvanta::testing
