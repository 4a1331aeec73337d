// The maintainers' tools' command lines: options first, the first positional argument or
// `--` ends them, so a parameter that looks like an option is taken as it is.
#include <gtest/gtest.h>

#include <sstream>

#include "commandline/ToolCommandLine.h"

namespace orvanta::tools {
namespace {

using Request = ToolCommandLine::Request;

// Runs the tools' shared parser on argument lists and checks the classification, then the text and
// status that answerWithoutRunning derives from it. parsed() supplies the program name as the
// first argument and declares "--no-caches" as the one option of the imaginary tool, so other
// unknown dashed words before the first positional are misuse.
ToolCommandLine parsed(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "orvanta-query");
    return parseToolCommandLine(static_cast<int>(arguments.size()), arguments.data(),
                                {"--no-caches"});
}

TEST(ToolCommandLine, OptionsComeBeforeThePositionalArguments) {
    using Strings = std::vector<std::string>;
    // Position decides: "-5" is a parameter after "a.mdb" but an unknown option when it comes
    // first, and a lone "-" is a positional. "-h" wins over a bad option behind it, whereas
    // "--version" followed by one is still misuse.
    const struct Case {
        std::vector<const char*> arguments;
        Request request;
        Strings options;
        Strings positionals;
    } cases[] = {
        {{}, Request::run, {}, {}},
        {{"a.mdb", "SELECT", "-5"}, Request::run, {}, {"a.mdb", "SELECT", "-5"}},
        {{"a.mdb", "--help"}, Request::run, {}, {"a.mdb", "--help"}},
        {{"--", "-a.mdb", "-5"}, Request::run, {}, {"-a.mdb", "-5"}},
        {{"-", "x"}, Request::run, {}, {"-", "x"}},
        {{"--no-caches", "a.mdb"}, Request::run, {"--no-caches"}, {"a.mdb"}},
        {{"--help"}, Request::help, {}, {}},
        {{"-h", "--bogus"}, Request::help, {}, {}},
        {{"--version"}, Request::version, {}, {}},
        {{"--version", "--bogus"}, Request::misuse, {}, {}},
        {{"--bogus", "a.mdb"}, Request::misuse, {}, {}},
        {{"-5", "a.mdb"}, Request::misuse, {}, {}},
    };
    for (const Case& c : cases) {
        const ToolCommandLine line = parsed(c.arguments);
        std::string shown;
        for (const char* argument : c.arguments) {
            shown += std::string(argument) + " ";
        }
        EXPECT_EQ(line.request, c.request) << shown;
        EXPECT_EQ(line.options, c.options) << shown;
        // Positionals have a meaning just for a run, so what a refused line such as "--bogus
        // a.mdb" leaves in them is not fixed here.
        if (c.request == Request::run) {
            EXPECT_EQ(line.positionals, c.positionals) << shown;
        }
    }
}

TEST(ToolCommandLine, AnswersHelpVersionAndMisuseWithTheirStatus) {
    // The tool passes its name and usage text: help prints the text as it is, and the name starts
    // the version line and the error messages.
    const ToolDescription tool{"orvanta-query", "Uso: orvanta-query ...\n"};
    const struct Case {
        std::vector<const char*> arguments;
        std::optional<int> status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"--help"}, 0, "Uso: orvanta-query ...\n", ""},
        {{"--version"}, 0, "orvanta-query " ORVANTA_VERSION "\n", ""},
        {{"--bogus"},
         2,
         "",
         "orvanta-query: opción desconocida «--bogus»\nPruebe «orvanta-query --help».\n"},
        {{"a.mdb"}, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        // No value, as for "a.mdb", tells the tool to carry on, and then both streams must be
        // empty.
        EXPECT_EQ(answerWithoutRunning(parsed(c.arguments), tool, out, err), c.status);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

}  // namespace
}  // namespace orvanta::tools
