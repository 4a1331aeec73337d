// Runs a command-line tool (e.g. mdbtools' mdb-export) from a test and collects its output.
// The arguments go to the program as they are: no shell sees them.
#pragma once

#include <string>
#include <vector>

namespace orvanta::testing {

struct CommandResult {
    int exitCode = -1;  // 128 + signal number when the program was killed
    std::string out;
    std::string err;
};

// argv[0] is looked up on PATH. Throws std::runtime_error when it cannot be started.
CommandResult runCommand(const std::vector<std::string>& argv);

}  // namespace orvanta::testing
