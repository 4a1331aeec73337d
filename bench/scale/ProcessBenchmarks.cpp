/*
 * Keeps a process-wide list of commands to measure and turns their runs into figures, next to a
 * thin wrapper that hands in-process code to Google Benchmark. Registration only stores a command;
 * nothing starts until runProcesses walks the list, so registration has to come first. It makes
 * the memory rounds, then the timed rounds, gathering results in each entry, and at the end
 * reports the entries in registration order and adds the successful ones to the figures under
 * their names.
 */
#include "ProcessBenchmarks.h"

#include <algorithm>
#include <iomanip>
#include <optional>
#include <stdexcept>

#include "ChildMeasure.h"

namespace orvanta::bench {
namespace {

// The command as registered, followed by what its runs have gathered so far. Once failure is set,
// the entry is neither run again nor given a figure.
struct ProcessRun {
    std::string name;
    Command command;
    std::filesystem::path workingDirectory;
    std::string cpus;
    ProcessFigure figure = ProcessFigure::TimeAndMemory;
    long peakKiB = 0;
    std::vector<double> seconds;
    std::optional<std::string> failure;
};

constexpr int memoryRounds = 3;

// The list is built on the first call and lives until the program ends, so registration and
// running share it without passing it around.
std::vector<ProcessRun>& registeredProcesses() {
    static std::vector<ProcessRun> processes;
    return processes;
}

void runOnce(const std::filesystem::path& launcher, ProcessRun& process, bool sampleMemory) {
    if (process.failure) {
        return;
    }
    try {
        const ChildCost cost = measureChild({launcher, process.cpus, sampleMemory}, process.command,
                                            process.workingDirectory);
        // Sampling rounds keep only the peak and timed rounds only the time, so what the sampler
        // costs stays out of the median.
        if (sampleMemory) {
            process.peakKiB = std::max(process.peakKiB, cost.peakKiB);
        } else {
            process.seconds.push_back(cost.seconds);
        }
    } catch (const std::exception& error) {
        process.failure = error.what();
    }
}

// Takes a copy because it sorts, and needs at least one value. An odd count gives the middle one;
// for an even count such as 4, 1, 3, 2 the result is (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void report(const ProcessRun& process, Figures& figures, std::ostream& log) {
    log << std::left << std::setw(64) << process.name << ' ';
    if (process.failure) {
        log << "FAILED: " << *process.failure << '\n';
        return;
    }
    // A memory-only process has no timed runs: its figure carries 0 seconds and its log line shows
    // the peak alone.
    const double seconds = process.seconds.empty() ? 0 : median(process.seconds);
    if (!process.seconds.empty()) {
        const auto [least, most] =
            std::minmax_element(process.seconds.begin(), process.seconds.end());
        log << std::fixed << std::setprecision(1) << seconds * 1000 << " ms median of "
            << process.seconds.size() << " (" << *least * 1000 << " to " << *most * 1000 << "), ";
    }
    const auto peakKiB = static_cast<double>(process.peakKiB);
    log << "peak " << std::fixed << std::setprecision(1) << peakKiB / 1024 << " MiB\n";
    figures.add(process.name, {seconds, peakKiB});
}

}  // namespace

void registerTimed(const std::string& name, const std::function<void(benchmark::State&)>& body,
                   double minSeconds) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [body](benchmark::State& state) {
                                     // The exception is caught here so that one failing body is
                                     // reported as an error and the other benchmarks still run.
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
                     const std::filesystem::path& workingDirectory, const std::string& cpus,
                     ProcessFigure figure) {
    ProcessRun process;
    process.name = name;
    process.command = command;
    process.workingDirectory = workingDirectory;
    process.cpus = cpus;
    process.figure = figure;
    registeredProcesses().push_back(std::move(process));
}

void runProcesses(const std::filesystem::path& launcher, int rounds, Figures& figures,
                  std::ostream& log) {
    std::vector<ProcessRun>& processes = registeredProcesses();
    if (processes.empty()) {
        return;
    }
    // A peak lasts a few milliseconds and the sampler may miss it on a busy machine: the
    // largest of a few samplings.
    for (int round = 0; round < memoryRounds; ++round) {
        for (ProcessRun& process : processes) {
            runOnce(launcher, process, true);
        }
    }
    const std::size_t count = processes.size();
    for (int round = 0; round < rounds; ++round) {
        // Spreads the starting places evenly over the list: with 5 rounds and 10 processes the
        // rounds start at 0, 2, 4, 6 and 8, and the modulo below wraps each one round to the
        // processes before its start.
        const std::size_t first = static_cast<std::size_t>(round) * count / std::max(rounds, 1);
        for (std::size_t i = 0; i < count; ++i) {
            ProcessRun& process = processes[(first + i) % count];
            if (process.figure == ProcessFigure::TimeAndMemory) {
                runOnce(launcher, process, false);
            }
        }
    }
    log << "\nWhole processes, each started by bench_launch: " << rounds << " timed rounds after "
        << memoryRounds << " that sample the memory of its tree\n";
    for (const ProcessRun& process : processes) {
        report(process, figures, log);
    }
}

// The second "sh" fills $0, so file, table and text arrive as $1 to $3 and the shell does not
// parse their quotes or spaces. The -- lets the text begin with a dash, and an empty text matches
// every line.
Command exportAndGrep(const std::filesystem::path& file, const std::string& table,
                      const std::string& text) {
    return {"sh",  "-c", R"(mdb-export "$1" "$2" | grep -i -F -- "$3")", "sh", file.string(),
            table, text};
}

Command exportBothTables(const std::filesystem::path& file) {
    return {"sh", "-c", R"(mdb-export "$1" Agencias && mdb-export "$1" MARCAS)", "sh",
            file.string()};
}

}  // namespace orvanta::bench
