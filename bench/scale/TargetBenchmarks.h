// The figures the speed and memory targets name, each measured twice in the same run:
// with every process pinned to two processors (the same two for ours and for the tools
// it is compared with) and on all the processors this program may use, unpinned.
#pragma once

#include <ostream>
#include <string>

#include "Figures.h"
#include "ScaleSetup.h"

namespace orvanta::bench {

struct CoreCounts {
    std::string pinnedCpus;  // for taskset -c: "13,14"
    int pinned = 0;          // the processors in pinnedCpus
    int all = 0;             // unpinned
};

// The two processors of the pinned pass: the last two this program may use (one on a
// machine of one), and how many it may use in all.
CoreCounts chooseCores();
// CPUS as given for taskset -c: a list of numbers, "12,13".
CoreCounts chooseCores(const std::string& cpus);

void registerTargetBenchmarks(const ScaleSetup& setup, const CoreCounts& cores);
// The program's own baseline: the headless run on a directory of one agency.
void registerBaselineBenchmarks(const ScaleSetup& baseline, const CoreCounts& cores);

void printTargetTable(std::ostream& out, const ScaleSetup& setup, const ScaleSetup& baseline,
                      const CoreCounts& cores, const Figures& figures);

}  // namespace orvanta::bench
