// Whole processes timed from start to exit by bench_launch, a small launcher of their
// own, with the peak memory of their whole tree: the one-shot figures, where start-up and
// the first read of the file are part of the cost.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvanta::bench {

struct ChildCost {
    double seconds = 0;
    long peakKiB = 0;  // the largest total Pss of the process and its descendants; 0 untaken
};

struct Launch {
    std::filesystem::path launcher;  // bench_launch
    std::string cpus;                // for the launcher's --cpus, "" unpinned
    bool sampleMemory = false;       // a timed run does not sample: sampling takes processor time
};

// Runs `argv` (argv[0] looked up on PATH) in `workingDirectory` through the launcher, with
// its output thrown away, and waits for it. Throws std::runtime_error when it cannot start
// or does not exit with status 0, so that a benchmark never times a failure.
ChildCost measureChild(const Launch& launch, const std::vector<std::string>& argv,
                       const std::filesystem::path& workingDirectory);

}  // namespace orvanta::bench
