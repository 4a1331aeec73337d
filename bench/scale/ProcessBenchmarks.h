// Benchmarks registered by name: code timed in this process, and whole processes timed
// from start to exit with their peak memory, optionally pinned to a set of processors.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orvanta::bench {

using Command = std::vector<std::string>;

// In-process runs repeat for half a second; whole processes, slower and noisier, for a
// second and a half, so that most of them run more than once.
inline constexpr double inProcessSeconds = 0.5;
inline constexpr double processSeconds = 1.5;

// An exception thrown by `body` marks the benchmark failed, with its message.
void registerTimed(const std::string& name, const std::function<void(benchmark::State&)>& body,
                   double minSeconds = inProcessSeconds);
void registerProcess(const std::string& name, const Command& command,
                     const std::filesystem::path& workingDirectory);

// `command` run by taskset on the processors of `cpus` ("12,13"); "" leaves it as it is.
Command pinnedTo(const std::string& cpus, const Command& command);

// What mdb-export and grep do for a search: find the lines, no order, no filters.
Command exportAndGrep(const std::filesystem::path& file, const std::string& table,
                      const std::string& text);
// Every row a program showing the directory reads: both tables, whole.
Command exportBothTables(const std::filesystem::path& file);

}  // namespace orvanta::bench
