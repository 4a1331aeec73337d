// The caches change nothing the user sees: a whole orvanta-drive session shows the same
// window, boxes and printed pages with every cache of the engine and the window off.
#include <gtest/gtest.h>

#include "SessionRun.h"
#include "demo/DemoDirectory.h"
#include "support/CommandRunner.h"
#include "support/TempDirectory.h"
#include "support/WorkingDirectoryGuard.h"

namespace orvanta::testing {
namespace {

TEST(CachesOffSession, aWholeSessionShowsTheSameWithAndWithoutCaches) {
    TempDirectory directory;
    directory.writeDatabase("Agencias.mdb", demo::buildDemoDirectory({}));
    WorkingDirectoryGuard inDirectory(directory.path());
    const std::string scenario = fullSessionScenario().string();
    const CommandResult cached = runCommand({ORVANTA_DRIVE_PATH, scenario});
    const CommandResult uncached = runCommand({ORVANTA_DRIVE_PATH, "--no-caches", scenario});
    ASSERT_EQ(cached.exitCode, 0) << cached.err;
    ASSERT_EQ(uncached.exitCode, 0) << uncached.err;
    EXPECT_NE(cached.out.find("\"List1\":{\"items\":[\""), std::string::npos)
        << cached.out.substr(0, 2000);
    EXPECT_EQ(cached.out.find("\"title\":\"Orvanta\""), std::string::npos)
        << cached.out.substr(0, 2000);
    EXPECT_EQ(uncached.out, cached.out);
}

}  // namespace
}  // namespace orvanta::testing
