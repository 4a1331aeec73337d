// Benchmarks registered by name: code timed in this process (Google Benchmark), and whole
// processes started by bench_launch, timed from start to exit and with the peak memory of
// their tree, optionally pinned to a set of processors.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Figures.h"

namespace orvanta::bench {

using Command = std::vector<std::string>;

// In-process runs repeat for half a second.
inline constexpr double inProcessSeconds = 0.5;

// An exception thrown by `body` marks the benchmark failed, with its message.
void registerTimed(const std::string& name, const std::function<void(benchmark::State&)>& body,
                   double minSeconds = inProcessSeconds);

// What a process's figure is: its time and its peak memory, or only its peak (a process
// whose time the tables take from an in-process run).
enum class ProcessFigure { TimeAndMemory, MemoryOnly };

// `cpus` as taskset -c takes it ("12,13"); "" leaves the process unpinned.
void registerProcess(const std::string& name, const Command& command,
                     const std::filesystem::path& workingDirectory, const std::string& cpus = "",
                     ProcessFigure figure = ProcessFigure::TimeAndMemory);

// Runs every registered process through `launcher`: three times sampling its memory
// (which also brings the files into the page cache), then `rounds` timed rounds in which each
// process runs once, so that the processes compared alternate and share the machine's noise; a
// round starts where the one before it did, moved on, so that no process always follows
// the same one. Each figure is the median time and the peak memory; a process that fails
// has none, and says why on `log`, as every figure does.
void runProcesses(const std::filesystem::path& launcher, int rounds, Figures& figures,
                  std::ostream& log);

// What mdb-export and grep do for a search: find the lines, no order, no filters.
Command exportAndGrep(const std::filesystem::path& file, const std::string& table,
                      const std::string& text);
// Every row a program showing the directory reads: both tables, whole.
Command exportBothTables(const std::filesystem::path& file);

}  // namespace orvanta::bench
