/*
 * Registers benchmarks and builds the command lines they time. registerProcess is registerTimed
 * with a body that runs one child per iteration, so both share the handling of exceptions, the
 * unit and the clock. The command builders only put argument lists together; nothing starts until
 * the benchmarks run.
 */
#include "ProcessBenchmarks.h"

#include <algorithm>
#include <stdexcept>

#include "ChildMeasure.h"
#include "Figures.h"

namespace orvanta::bench {

void registerTimed(const std::string& name, const std::function<void(benchmark::State&)>& body,
                   double minSeconds) {
    // Wall-clock time is used because a child's work does not show in this process's CPU time.
    benchmark::RegisterBenchmark(name.c_str(),
                                 [body](benchmark::State& state) {
                                     try {
                                         body(state);
                                     } catch (const std::exception& error) {
                                         state.SkipWithError(error.what());
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(minSeconds);
}

void registerProcess(const std::string& name, const Command& command,
                     const std::filesystem::path& workingDirectory) {
    registerTimed(
        name,
        [command, workingDirectory](benchmark::State& state) {
            // The largest peak of all iterations is kept: 900, 1000 and 950 KiB give 1000.
            double peak = 0;
            for (auto _ : state) {
                peak = std::max(
                    peak, static_cast<double>(measureChild(command, workingDirectory).peakKiB));
            }
            state.counters[peakCounter] = peak;
        },
        processSeconds);
}

Command pinnedTo(const std::string& cpus, const Command& command) {
    if (cpus.empty()) {
        return command;
    }
    Command pinned = {"taskset", "-c", cpus};
    pinned.insert(pinned.end(), command.begin(), command.end());
    return pinned;
}

Command exportAndGrep(const std::filesystem::path& file, const std::string& table,
                      const std::string& text) {
    // The second sh becomes $0, so the file, table and text arrive as $1 to $3 and the shell does
    // not parse what is in them; -- keeps a text that begins with a dash from being an option of
    // grep.
    return {"sh",  "-c", "mdb-export \"$1\" \"$2\" | grep -i -F -- \"$3\"", "sh", file.string(),
            table, text};
}

Command exportBothTables(const std::filesystem::path& file) {
    return {"sh", "-c", "mdb-export \"$1\" Agencias && mdb-export \"$1\" MARCAS", "sh",
            file.string()};
}

}  // namespace orvanta::bench
