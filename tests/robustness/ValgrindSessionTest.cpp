// A whole orvanta-drive session under valgrind's memcheck: no invalid read or write, no use
// of uninitialised memory, no definite leak, in the program or in any decoder it starts:
// memcheck follows each decoder's exec, and a decoder's error ends it with memcheck's exit
// status, which the session would show as a message box.
#include <gtest/gtest.h>

#include "SessionRun.h"
#include "demo/DemoDirectory.h"
#include "support/CommandRunner.h"
#include "support/TempDirectory.h"
#include "support/WorkingDirectoryGuard.h"

namespace orvanta::testing {
namespace {

bool valgrindInstalled() {
    try {
        return runCommand({"valgrind", "--version"}).exitCode == 0;
    } catch (const std::runtime_error&) {
        return false;
    }
}

TEST(ValgrindSession, aWholeDriveSessionIsCleanUnderMemcheck) {
    if (!valgrindInstalled()) {
        GTEST_SKIP() << "valgrind is not installed";
    }
    TempDirectory directory;
    directory.writeDatabase("Agencias.mdb", demo::buildDemoDirectory({}));
    WorkingDirectoryGuard inDirectory(directory.path());
    const CommandResult run = runCommand(
        {"valgrind", "--tool=memcheck", "--error-exitcode=1", "--trace-children=yes",
         "--leak-check=full", "--errors-for-leak-kinds=definite", "--show-leak-kinds=definite",
         "--quiet", ORVANTA_DRIVE_PATH, fullSessionScenario().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"List1\":{\"items\":[\""), std::string::npos)
        << run.out.substr(0, 2000);
    EXPECT_EQ(run.out.find("\"title\":\"Orvanta\""), std::string::npos) << run.out.substr(0, 2000);
}

}  // namespace
}  // namespace orvanta::testing
