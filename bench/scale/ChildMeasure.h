// Whole processes timed from start to exit, with the peak memory the kernel saw: the
// one-shot figures, where start-up and the first read of the file are part of the cost.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvanta::bench {

struct ChildCost {
    double seconds = 0;
    long peakKiB = 0;  // the largest peak resident size of the processes of the run
};

// Runs `argv` (argv[0] looked up on PATH) in `workingDirectory` with its output thrown
// away and waits for it. Throws std::runtime_error when it cannot start or does not exit
// with status 0, so that a benchmark never times a failure.
ChildCost measureChild(const std::vector<std::string>& argv,
                       const std::filesystem::path& workingDirectory = ".");

}  // namespace orvanta::bench
