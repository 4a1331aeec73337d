// A program whose decoder is not where the installation puts it says so, and blames
// neither the file nor the machine's resources.
#include <gtest/gtest.h>

#include <filesystem>

#include "JetTestSupport.h"
#include "data/jet/JetMessages.h"
#include "support/CommandRunner.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

namespace fs = std::filesystem;

TEST(MissingDecoder, IsReportedAsABrokenInstallation) {
    TempDirectory directory;
    const fs::path file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    const fs::path lonely = directory.path() / "bin" / "orvanta-query";
    fs::create_directories(lonely.parent_path());
    fs::copy_file(ORVANTA_QUERY_TOOL, lonely);

    const CommandResult result =
        runCommand({lonely.string(), file.string(), "SELECT DSAGENCIA FROM Agencias"});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, jet::messages::decoderMissing(file.string()) + "\n");
    EXPECT_EQ(result.out, "");
}

}  // namespace
}  // namespace orvanta::testing
