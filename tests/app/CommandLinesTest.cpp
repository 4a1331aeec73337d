// Each executable answers --help and --version, refuses what it does not take with status 2,
// and reads options only before its positional arguments. The program answers before it
// needs a display.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/CommandRunner.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The program without any display or platform to reach.
std::vector<std::string> withoutDisplay(std::vector<std::string> argv) {
    // `env -u NAME` runs the rest of the command line with that variable removed, so the inserted
    // words have to come before the program's path.
    argv.insert(argv.begin(),
                {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"});
    return argv;
}

// Help and version have to succeed, with help leaving the error stream empty; misuse has to fail
// with nothing on standard output, so that a script never takes an error message for a result.
TEST(CommandLines, EveryExecutableAnswersHelpVersionAndMisuse) {
    const struct Executable {
        std::string name;
        std::vector<std::string> command;
        std::vector<std::string> tooMany;  // positional arguments it does not take
    } executables[] = {
        {"orvanta", withoutDisplay({ORVANTA_PROGRAM}), {"a", "b"}},
        {"orvanta-query", {ORVANTA_QUERY_TOOL}, {"solo.mdb"}},
        {"orvanta-drive", {ORVANTA_DRIVE_TOOL}, {"a", "b"}},
    };
    for (const Executable& e : executables) {
        const auto run = [&](std::vector<std::string> arguments) {
            // Each run starts from a fresh copy of the command, so arguments from one run don't
            // reach the next.
            std::vector<std::string> argv = e.command;
            argv.insert(argv.end(), arguments.begin(), arguments.end());
            return runCommand(argv);
        };
        const CommandResult help = run({"--help"});
        EXPECT_EQ(help.exitCode, 0) << e.name;
        EXPECT_THAT(help.out, StartsWith("Uso: " + e.name + " [OPCIÓN]...")) << e.name;
        EXPECT_EQ(help.err, "") << e.name;

        const CommandResult version = run({"--version"});
        EXPECT_EQ(version.exitCode, 0) << e.name;
        // The compiler joins the neighbouring literals, which requires ORVANTA_VERSION to be
        // defined as a quoted string.
        EXPECT_EQ(version.out, e.name + " " ORVANTA_VERSION "\n");

        // An unknown option and a wrong set of positional arguments are both tried. For
        // orvanta-query that set is a lone file name, with no query after it.
        for (const auto& misuse : {std::vector<std::string>{"--bogus"}, e.tooMany}) {
            const CommandResult refused = run(misuse);
            EXPECT_EQ(refused.exitCode, 2) << e.name << " " << misuse.front();
            EXPECT_EQ(refused.out, "") << e.name;
            EXPECT_THAT(refused.err, StartsWith(e.name + ": ")) << e.name;
            EXPECT_THAT(refused.err, HasSubstr("Pruebe «" + e.name + " --help».")) << e.name;
        }
    }
}

// Two different mistakes need two different messages: a path that doesn't exist, since "falta" is
// never created, and one that exists but is a file.
TEST(CommandLines, TheProgramRefusesAFolderThatIsNotOne) {
    const TempDirectory directory;
    const auto file = directory.writeFile("nota.txt", "x");
    const CommandResult missing =
        runCommand(withoutDisplay({ORVANTA_PROGRAM, (directory.path() / "falta").string()}));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err,
              "orvanta: no existe la carpeta «" + (directory.path() / "falta").string() + "»\n");
    const CommandResult notAFolder = runCommand(withoutDisplay({ORVANTA_PROGRAM, file.string()}));
    EXPECT_EQ(notAFolder.exitCode, 2);
    EXPECT_EQ(notAFolder.err, "orvanta: «" + file.string() + "» no es una carpeta\n");
}

TEST(CommandLines, AParameterAfterTheQueryIsAParameterWhateverItLooksLike) {
    const TempDirectory directory;
    // The stored values look like options on purpose: a negative number and the text "--help".
    const auto file = directory.writeDirectory(
        {{.DSAGENCIA = "Viajes Sur", .CDAGENCIA = -5}, {.DSAGENCIA = "--help", .CDAGENCIA = 7}});
    const auto query = [&](std::vector<std::string> arguments) {
        // The tool's path goes in front as the program to run, and only standard output is
        // compared: a column heading, then one line for each row found.
        arguments.insert(arguments.begin(), ORVANTA_QUERY_TOOL);
        return runCommand(arguments).out;
    };
    const std::string byNumber = "SELECT DSAGENCIA FROM Agencias WHERE CDAGENCIA = ?";
    const std::string byName = "SELECT CDAGENCIA FROM Agencias WHERE DSAGENCIA = ?";
    // Here "-5" is matched as a value and finds Viajes Sur.
    EXPECT_EQ(query({file.string(), byNumber, "-5"}), "DSAGENCIA\nViajes Sur\n");
    // If "--help" were read as an option, the usage text would come out instead of row 7.
    EXPECT_EQ(query({file.string(), byName, "--help"}), "CDAGENCIA\n7\n");
    // A leading "--" ends the options explicitly, is not taken for the file name, and leaves the
    // result the same.
    EXPECT_EQ(query({"--", file.string(), byName, "--help"}), "CDAGENCIA\n7\n");
}

}  // namespace
}  // namespace orvanta::testing
