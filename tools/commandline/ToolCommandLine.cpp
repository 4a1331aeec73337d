/*
 * Splits a tool's arguments into options and positionals, and answers the requests that need no
 * run. A tool first calls parseToolCommandLine, then hands the result to answerWithoutRunning: an
 * empty optional means go ahead, a number is the exit status to end with.
 */
#include "ToolCommandLine.h"

#include <algorithm>

namespace orvanta::tools {
namespace {

bool isOption(std::string_view argument) {
    // A lone "-" names standard input, as a positional argument.
    return argument.size() > 1 && argument.front() == '-';
}

// Reads one option into `line`; false once the request is settled (help or misuse).
bool readOption(std::string_view option, const std::vector<std::string>& toolOptions,
                ToolCommandLine& line) {
    if (option == "-h" || option == "--help") {
        line.request = ToolCommandLine::Request::help;
        return false;
    }
    if (option == "--version") {
        // Unlike help, this lets reading go on, so a later option can still replace the request:
        // `--version --help` shows the help and `--version --other` is a misuse.
        line.request = ToolCommandLine::Request::version;
        return true;
    }
    if (std::find(toolOptions.begin(), toolOptions.end(), option) != toolOptions.end()) {
        line.options.emplace_back(option);
        return true;
    }
    line.request = ToolCommandLine::Request::misuse;
    line.misuse = "opción desconocida «" + std::string(option) + "»";
    return false;
}

}  // namespace

ToolCommandLine parseToolCommandLine(int argc, const char* const* argv,
                                     const std::vector<std::string>& toolOptions) {
    ToolCommandLine line;
    int next = 1;
    for (; next < argc && isOption(argv[next]); ++next) {
        // Tested before readOption, which would report it as unknown. It is skipped here, so it
        // does not appear among the positionals.
        if (std::string_view(argv[next]) == "--") {
            ++next;
            break;
        }
        if (!readOption(argv[next], toolOptions, line)) {
            // A settled request returns with the positionals still empty.
            return line;
        }
    }
    line.positionals.assign(argv + next, argv + argc);
    return line;
}

std::optional<int> answerWithoutRunning(const ToolCommandLine& commandLine,
                                        const ToolDescription& tool, std::ostream& out,
                                        std::ostream& err) {
    switch (commandLine.request) {
        case ToolCommandLine::Request::run:
            return std::nullopt;
        case ToolCommandLine::Request::help:
            out << tool.usage;
            // Flushing here brings a failed write, such as to a full disk, to light while it can
            // still turn into status 1.
            return out.flush() ? 0 : 1;
        case ToolCommandLine::Request::version:
            out << tool.name << ' ' << ORVANTA_VERSION << '\n';
            return out.flush() ? 0 : 1;
        case ToolCommandLine::Request::misuse:
            break;
    }
    err << tool.name << ": " << commandLine.misuse << "\nPruebe «" << tool.name << " --help».\n";
    return kMisuseStatus;
}

}  // namespace orvanta::tools
