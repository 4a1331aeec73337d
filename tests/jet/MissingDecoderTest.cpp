// A program whose decoder is not where the installation puts it says so, and blames
// neither the file nor the machine's resources; so does one whose decoder is of another
// installation, or does not give the answer it owes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

// What stands beside the program as its decoder, as a shell script's body: each speaks
// otherwise than this installation's decoder.
TEST(MissingDecoder, ADecoderOfAnotherVersionOrWithoutItsAnswerIsABrokenInstallation) {
    const std::string decoder =
        (fs::path(ORVANTA_QUERY_TOOL).parent_path() / "orvanta-decoder").string();
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"ends well without an answer", "exit 0"},
        {"refuses without its note, as one that cannot read the request", "exit 3"},
        {"takes the request for another version", "shift; exec '" + decoder + "' 9999 \"$@\""},
        {"answers without this version's mark",
         "exec '" ORVANTA_CHILD_BEHAVIOUR "' \"$1\" \"$2\" \"$3\" \"$4\" echo 64 x"},
    };
    for (const auto& c : cases) {
        TempDirectory directory;
        const fs::path file = directory.writeDirectory(sampleAgencies(), sampleBrands());
        const fs::path program = directory.path() / "bin" / "orvanta-query";
        fs::create_directories(program.parent_path());
        fs::copy_file(ORVANTA_QUERY_TOOL, program);
        const fs::path standIn = program.parent_path() / "orvanta-decoder";
        std::ofstream(standIn) << "#!/bin/sh\n" << c.body << "\n";
        fs::permissions(standIn, fs::perms::owner_all);

        const CommandResult result =
            runCommand({program.string(), file.string(), "SELECT DSAGENCIA FROM Agencias"});

        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_EQ(result.err, jet::messages::decoderMissing(file.string()) + "\n") << c.what;
    }
}

}  // namespace
}  // namespace orvanta::testing
