// The program's command line as read before there is a display: its own options, Qt's,
// the FOLDER, and what is refused.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ProgramCommandLine.h"

namespace orvanta::app {
namespace {

using Request = ProgramCommandLine::Request;

// Feeds argument lists to the parser and checks first how they are classified, then what is
// printed and which exit status follows. Both tests go through parsed(), which puts the program's
// name in front because the parser expects it as the first argument. The parsed line then goes to
// answerWithoutRunning, which gives a status for help, version and misuse, and no value when the
// program should go on to run.
ProgramCommandLine parsed(QStringList arguments) {
    arguments.prepend(QStringLiteral("orvanta"));
    return parseProgramCommandLine(arguments);
}

TEST(ProgramCommandLine, ReadsItsOwnAndQtsOptionsAndTheFolder) {
    // Qt's options must be known here so that their values are not taken for the folder: in
    // "-platform offscreen" the second word belongs to the option, while "-reverse" takes none and
    // "guia" after it is the folder. A help request drops the folder given with it.
    const struct Case {
        QStringList arguments;
        Request request;
        std::optional<QString> folder;
    } cases[] = {
        {{}, Request::run, std::nullopt},
        {{"/srv/guia"}, Request::run, "/srv/guia"},
        {{"-platform", "offscreen", "-style=Fusion", "-reverse", "guia"}, Request::run, "guia"},
        {{"--style", "Fusion", "-qwindowtitle", "Orvanta", "guia"}, Request::run, "guia"},
        {{"--", "-guia"}, Request::run, "-guia"},
        {{"--help"}, Request::help, std::nullopt},
        {{"-h", "guia"}, Request::help, std::nullopt},
        {{"--version"}, Request::version, std::nullopt},
        {{"-v"}, Request::version, std::nullopt},
        {{"--bogus"}, Request::misuse, std::nullopt},
        {{"-x"}, Request::misuse, std::nullopt},
        {{"guia", "otra"}, Request::misuse, std::nullopt},
        // Options end at the folder: what follows is one more folder.
        {{"guia", "--help"}, Request::misuse, std::nullopt},
        {{"-platform"}, Request::misuse, std::nullopt},
    };
    for (const Case& c : cases) {
        // parsed() works on its own copy of the list, so the case still holds the bare arguments
        // for the failure message.
        const ProgramCommandLine line = parsed(c.arguments);
        const std::string shown = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.request, c.request) << shown;
        EXPECT_EQ(line.folder, c.folder) << shown;
    }
}

TEST(ProgramCommandLine, AnswersHelpVersionAndMisuseWithTheirStatus) {
    const struct Case {
        QStringList arguments;
        int status;
        std::string out;  // the start of standard output
        std::string err;  // the whole of standard error
    } cases[] = {
        {{"--help"}, 0, "Uso: orvanta [OPCIÓN]... [CARPETA]\n", ""},
        {{"--version"}, 0, "orvanta " ORVANTA_VERSION "\n", ""},
        {{"--bogus"}, 2, "", "orvanta: opción desconocida «--bogus»\nPruebe «orvanta --help».\n"},
        {{"-x"}, 2, "", "orvanta: opción desconocida «-x»\nPruebe «orvanta --help».\n"},
        {{"-bogus"}, 2, "", "orvanta: opción desconocida «-bogus»\nPruebe «orvanta --help».\n"},
        {{"-platform"},
         2,
         "",
         "orvanta: falta el valor de la opción «-platform»\nPruebe «orvanta --help».\n"},
        {{"--help=yes"},
         2,
         "",
         "orvanta: la opción «--help» no lleva valor\nPruebe «orvanta --help».\n"},
        {{"a", "b"},
         2,
         "",
         "orvanta: sobran argumentos: una sola CARPETA a lo sumo\nPruebe «orvanta --help».\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(answerWithoutRunning(parsed(c.arguments), out, err), c.status);
        // Just the opening of standard output is compared, so the help text after its usage line
        // can change without touching this test. Standard error must match in full.
        EXPECT_EQ(out.str().substr(0, c.out.size()), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
    std::ostringstream out;
    // One stream serves as both output and error, so a single check shows that a normal start
    // prints nothing on either.
    EXPECT_EQ(answerWithoutRunning(parsed({"guia"}), out, out), std::nullopt);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace orvanta::app
