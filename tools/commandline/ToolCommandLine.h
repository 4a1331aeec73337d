// The command line of a maintainers' tool, read the conventional way: options first, then
// the positional arguments. The first positional argument or `--` ends the options, so a
// query parameter such as -5 after them is taken as it is.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::tools {

struct ToolCommandLine {
    enum class Request { run, help, version, misuse };
    Request request = Request::run;
    std::vector<std::string> options;      // the tool's own options that were given
    std::vector<std::string> positionals;  // the arguments after the options
    std::string misuse;                    // for misuse: what was wrong
};

// `toolOptions` are the long options (e.g. "--no-caches") the tool takes besides -h,
// --help and --version; none of them takes a value.
ToolCommandLine parseToolCommandLine(int argc, const char* const* argv,
                                     const std::vector<std::string>& toolOptions = {});

// What a tool shows and how it ends for the requests that do not run it: the usage on `out`
// (exit 0), its name and version on `out` (exit 0), a misuse on `err` (exit 2). Nothing
// for a request to run.
struct ToolDescription {
    std::string_view name;   // e.g. "orvanta-query"
    std::string_view usage;  // the whole --help text
};
std::optional<int> answerWithoutRunning(const ToolCommandLine& commandLine,
                                        const ToolDescription& tool, std::ostream& out,
                                        std::ostream& err);

// The status of a tool called the wrong way.
constexpr int kMisuseStatus = 2;

}  // namespace orvanta::tools
