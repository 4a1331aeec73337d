/*
 * Measures one directory against fixed targets for speed and memory, twice over: pinned to a few
 * processors and unpinned. Each pass puts its own prefix on the benchmark names, and printPass
 * looks the figures up with the same prefix, so the two passes stay apart in one collection of
 * figures. Registration also writes the scenario files that orvanta-drive replays. The baseline
 * directory contributes only its headless run, whose peak is subtracted to leave the memory that
 * grows with the file. Both directories must be registered and run before the table is printed.
 */
#include "TargetBenchmarks.h"

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "BenchmarkNames.h"
#include "DirectoryQueries.h"
#include "ProcessBenchmarks.h"
#include "ScaleBenchmarks.h"
#include "TableWriter.h"
#include "app/SplashTicks.h"

namespace orvanta::bench {
namespace {

// What a user does in the headless run: the load, a search, a brand, an agency, the
// window's state written out.
constexpr const char* headlessScenario =
    "printers 1\nload\ntext Text2 garcia\nclick Command1\nselect Combo1 7\nfocus Text2\n"
    "select List1 10\ndump\n";
// A bare name is enough, because the drive tool is started with the directory as its working
// directory.
constexpr const char* headlessScenarioFile = "headless.scenario";
// The load handling alone, to the end of the process.
constexpr const char* loadScenario = "printers 1\nload\n";
constexpr const char* loadScenarioFile = "load.scenario";
// Must stay the text that headlessScenario types into Text2, so that SQLite searches for the same
// thing as the headless run.
constexpr const char* scenarioText = "garcia";
// What a user waits before the load begins: the splash's timer ticks every 100 ms and hands
// over to the main window, which then loads, on its last tick.
constexpr double splashSeconds = app::SplashTicks::handOverTick * 0.1;

struct Pass {
    std::string prefix;  // before the benchmark's name: key::twoCores or ""
    std::string cpus;    // taskset's list, "" unpinned
};

// The pinned pass comes first and the unpinned one second; printTargetTable relies on that order
// when it pairs them with their core counts.
std::vector<Pass> passes(const CoreCounts& cores) {
    return {{key::twoCores, cores.pinnedCpus}, {"", ""}};
}

std::string startUp() {
    return actionName(WindowAction::StartUp);
}

// Writes the scenario while registering, so the file is there when the process runs later; the
// temporary stream closes it at the end of the statement. Both passes write the same content to
// the same file, so the second write changes nothing.
void registerDriveRun(const ScaleSetup& setup, const Pass& pass, const std::string& name,
                      const char* file, const char* scenario) {
    std::ofstream(setup.directory / file) << scenario;
    registerProcess(sized(setup, pass.prefix + name), {setup.driveTool.string(), file},
                    setup.directory, pass.cpus);
}

void registerHeadlessRun(const ScaleSetup& setup, const Pass& pass) {
    registerDriveRun(setup, pass, std::string(key::headless) + key::orvanta, headlessScenarioFile,
                     headlessScenario);
}

// The same queries as the headless run's in SQLite (the brand: the searched one).
std::vector<Query> headlessQueries() {
    // Follows the order of the scenario: the load's queries, the text search, the brand search and
    // the brands of one agency.
    std::vector<Query> queries = startUpQueries();
    queries.push_back(windowSearch(scenarioText));
    queries.push_back(brandSearch());
    queries.push_back(agencyBrands());
    return queries;
}

// The figures the other tables measure unpinned in a generated directory.
void registerSharedFigures(const ScaleSetup& setup, const Pass& pass) {
    const std::filesystem::path here = setup.directory;
    // Puts the directory and the pass in front of the key. Without a pass prefix these are the
    // very names the query and window tables use.
    const auto name = [&](const std::string& figure) { return sized(setup, pass.prefix + figure); };
    registerProcess(name(std::string(key::searchOneShot) + key::orvanta),
                    orvantaQueryCommand(setup.queryTool, mdbFile(setup), plainSearch()), here,
                    pass.cpus);
    registerProcess(name(std::string(key::searchOneShot) + key::sqlite),
                    sqliteCommand(sqliteFile(setup), {plainSearch()}), here, pass.cpus);
    registerProcess(name(std::string(key::searchOneShot) + key::mdbExport),
                    exportAndGrep(mdbFile(setup), "Agencias", searchedText), here, pass.cpus);
    registerProcess(name(key::windowProcess + startUp()),
                    {setup.sessionTool.string(), "--window-action", startUp()}, here, pass.cpus);
    registerProcess(name(key::sqliteProcess + startUp()),
                    sqliteCommand(sqliteFile(setup), startUpQueries()), here, pass.cpus);
    registerProcess(name(key::mdbExportProcess + startUp()), exportBothTables(mdbFile(setup)), here,
                    pass.cpus);
}

// ---- The table ----------------------------------------------------------------------------

enum class Measure { RatioToExport, Seconds, TimesTheFile };

// The limit is in the unit of its measure: a ratio of two times, seconds, or a multiple of the
// file's size.
struct Target {
    Measure measure;
    double limit;
};

// Seconds are kept as seconds and turned into milliseconds only here, so a limit of 0.03 reads "30
// ms".
std::string describe(Measure measure, double value) {
    switch (measure) {
        case Measure::RatioToExport:
            return TableWriter::fixed(value, 2);
        case Measure::Seconds:
            return TableWriter::fixed(value * 1000, 0) + " ms";
        case Measure::TimesTheFile:
            return TableWriter::fixed(value, 1) + "×";
    }
    return "";
}

// Separates a row without a target, which gets a dash, from one whose target could not be checked.
// A ratio of 0.62 against 0.5 reads "at most 0.50: missed by 0.12".
std::string verdict(const std::optional<Target>& target, std::optional<double> value) {
    if (!target) {
        return "—";
    }
    const std::string limit = (target->measure == Measure::Seconds ? "under " : "at most ") +
                              describe(target->measure, target->limit);
    if (!value) {
        return limit + ": not measured";
    }
    if (*value <= target->limit) {
        return limit + ": met";
    }
    return limit + ": missed by " + describe(target->measure, *value - target->limit);
}

// Sizes between this bound and the one in small() belong to neither group, and the rows of such a
// directory carry no target.
bool large(const TableWriter& table) {
    return table.agencies() >= 100'000;
}
bool small(const TableWriter& table) {
    return table.agencies() <= 3'000;
}

// The large directory has the looser limit when pinned, 0.4 against 0.25 with all processors; the
// small one has the same limit in both passes.
std::optional<Target> oneShotTarget(const TableWriter& table, bool pinned) {
    if (large(table)) {
        return Target{Measure::RatioToExport, pinned ? 0.4 : 0.25};
    }
    if (small(table)) {
        return Target{Measure::RatioToExport, 0.5};
    }
    return std::nullopt;
}

// One row of the table. printPass fills it by position, and ours, exported and lite have the same
// type, so a change in their order would compile and swap the columns unnoticed.
struct Comparison {
    std::string figure;
    std::optional<Figure> ours, exported, lite;
    std::optional<Target> target;
};

// The number the row's target is checked against: 0.2 s against an export of 0.5 s gives 0.4 for a
// ratio target, and otherwise the plain seconds are used. Without our figure, or without a
// positive export time for a ratio, there is no value and verdict says "not measured".
std::optional<double> valueFor(const Comparison& row) {
    if (!row.ours) {
        return std::nullopt;
    }
    if (row.target && row.target->measure == Measure::RatioToExport) {
        if (!row.exported || row.exported->seconds <= 0) {
            return std::nullopt;
        }
        return row.ours->seconds / row.exported->seconds;
    }
    return row.ours->seconds;
}

void printComparison(TableWriter& table, int cores, const Comparison& row) {
    std::string ours = TableWriter::time(row.ours);
    if (row.ours && row.ours->peakKiB > 0) {
        ours += ", peak " + TableWriter::memory(row.ours);
    }
    table.row({row.figure, std::to_string(cores), ours, TableWriter::time(row.exported),
               TableWriter::ratio(row.ours, row.exported), TableWriter::time(row.lite),
               TableWriter::ratio(row.ours, row.lite), verdict(row.target, valueFor(row))});
}

// Subtracts the baseline directory's peak so that what the program needs whatever the file's size
// drops out. A peak of 184,320 KiB less 30,720 KiB leaves 150 MiB, which for a file of 100 MiB is
// 1.5×, just within the limit. If either peak is missing or 0, the cell stays a dash.
void printMemory(TableWriter& table, int cores, const std::optional<Figure>& ours,
                 const std::optional<Figure>& baseline) {
    std::optional<double> perFile;
    std::string cell = "—";
    if (ours && baseline && ours->peakKiB > 0 && baseline->peakKiB > 0) {
        const double netMiB = (ours->peakKiB - baseline->peakKiB) / 1024;
        perFile = netMiB / table.fileMiB();
        cell = TableWriter::memory(ours) + " − " + TableWriter::memory(baseline) + " = " +
               TableWriter::fixed(netMiB, 0) + " MiB, " + describe(Measure::TimesTheFile, *perFile);
    }
    const std::optional<Target> target =
        large(table) ? std::optional<Target>(Target{Measure::TimesTheFile, 1.5}) : std::nullopt;
    table.row({"headless peak less one agency's, per file", std::to_string(cores), cell, "—", "—",
               "—", "—", verdict(target, perFile)});
}

// The window as a user starts it: the splash, then the load handled.
void printUserStartUp(TableWriter& table, int cores, const std::optional<Figure>& load) {
    std::string waited = "—";
    if (load) {
        // The total is worked out, not measured: the splash's share is a constant, and only the
        // load comes from a figure.
        waited = TableWriter::fixed(splashSeconds, 1) + " s splash + " + TableWriter::time(load) +
                 " = " + TableWriter::fixed(splashSeconds + load->seconds, 2) + " s";
    }
    table.row({"window start-up as a user waits it", std::to_string(cores), waited, "—", "—", "—",
               "—", "—"});
}

// Prints the rows of one pass. Both table and baseline are read with the pass's prefix, so a
// pinned peak is compared with a pinned baseline. Each row needs eight cells to match the header
// in printTargetTable.
void printPass(TableWriter& table, const TableWriter& baseline, const Pass& pass, int cores) {
    const bool pinned = !pass.cpus.empty();
    const auto figure = [&](const std::string& name) { return table.figure(pass.prefix + name); };
    // One export of both tables serves as the yardstick for the headless run and for both load
    // rows, since each of them needs the whole directory.
    const auto exportedBoth = figure(key::mdbExportProcess + startUp());
    printComparison(
        table, cores,
        {"one-shot open + plain search", figure(std::string(key::searchOneShot) + key::orvanta),
         figure(std::string(key::searchOneShot) + key::mdbExport),
         figure(std::string(key::searchOneShot) + key::sqlite), oneShotTarget(table, pinned)});
    const auto headless = figure(std::string(key::headless) + key::orvanta);
    // Only the pinned run on a large directory has a limit, 600 ms; elsewhere the row shows the
    // figures without a verdict.
    printComparison(
        table, cores,
        {"headless run, new orvanta-drive", headless, exportedBoth,
         figure(std::string(key::headless) + key::sqlite),
         pinned && large(table) ? std::optional<Target>({Measure::Seconds, 0.6}) : std::nullopt});
    printMemory(table, cores, headless,
                baseline.figure(pass.prefix + std::string(key::headless) + key::orvanta));
    // Shared by the two rows that load a small directory, through the window and through
    // orvanta-drive: 30 ms when pinned.
    const auto loadTarget =
        pinned && small(table) ? std::optional<Target>({Measure::Seconds, 0.03}) : std::nullopt;
    printComparison(
        table, cores,
        {"new window process to the load handled", figure(key::windowProcess + startUp()),
         exportedBoth, figure(key::sqliteProcess + startUp()), loadTarget});
    printComparison(table, cores,
                    {"new orvanta-drive, load only, to its exit", figure(key::driveLoad),
                     exportedBoth, figure(key::sqliteProcess + startUp()), loadTarget});
    printUserStartUp(table, cores, figure(key::windowProcess + startUp()));
    const auto conversion = figure(key::conversion);
    table.row({"converting the file for SQLite, once per file", std::to_string(cores), "—", "—",
               "—", TableWriter::time(conversion) + ", peak " + TableWriter::memory(conversion),
               "—", "—"});
}

}  // namespace

// Pins to the last two processors this program may use. With 0 to 15 allowed, the list is "14,15",
// pinned is 2 and all is 16; with only processor 3 allowed, the list is "3" and both counts are 1.
// Throws if the system does not give the set.
CoreCounts chooseCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        throw std::runtime_error("cannot tell which processors this program may use");
    }
    std::vector<int> cpus;
    // The allowed numbers may have gaps, so they are collected first and the last two are taken
    // from that list, not worked out from a count.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cpus.push_back(cpu);
        }
    }
    CoreCounts cores;
    for (auto cpu = cpus.size() > 2 ? cpus.end() - 2 : cpus.begin(); cpu != cpus.end(); ++cpu) {
        cores.pinnedCpus += (cores.pinnedCpus.empty() ? "" : ",") + std::to_string(*cpu);
        ++cores.pinned;
    }
    cores.all = static_cast<int>(cpus.size());
    return cores;
}

// Replaces the chosen list but keeps the count of all allowed processors. The pinned count is the
// number of commas plus one, 2 for "12,13", so the list has to name each processor by itself.
CoreCounts chooseCores(const std::string& cpus) {
    CoreCounts cores = chooseCores();
    cores.pinnedCpus = cpus;
    cores.pinned = static_cast<int>(std::count(cpus.begin(), cpus.end(), ',')) + 1;
    return cores;
}

void registerTargetBenchmarks(const ScaleSetup& setup, const CoreCounts& cores) {
    for (const Pass& pass : passes(cores)) {
        // In a generated directory the unpinned names are registered for the query and window
        // tables already, and adding them here would run those processes twice. A directory that
        // was not generated is measured on the targets alone, so both passes need them.
        if (!pass.cpus.empty() || !setup.generated) {
            registerSharedFigures(setup, pass);
        }
        registerHeadlessRun(setup, pass);
        registerDriveRun(setup, pass, key::driveLoad, loadScenarioFile, loadScenario);
        // The last argument names converted.sqlite and not Agencias.sqlite, which the sqlite3
        // commands of the same rounds read.
        registerProcess(sized(setup, pass.prefix + key::conversion),
                        {setup.converter.string(), mdbFile(setup).string(),
                         (setup.directory / "converted.sqlite").string()},
                        setup.directory, pass.cpus);
        registerProcess(sized(setup, pass.prefix + key::headless + key::sqlite),
                        sqliteCommand(sqliteFile(setup), headlessQueries()), setup.directory,
                        pass.cpus);
    }
}

// The baseline needs no more than the headless runs, because printMemory is the only reader of its
// figures.
void registerBaselineBenchmarks(const ScaleSetup& baseline, const CoreCounts& cores) {
    for (const Pass& pass : passes(cores)) {
        registerHeadlessRun(baseline, pass);
    }
}

void printTargetTable(std::ostream& out, const ScaleSetup& setup, const ScaleSetup& baseline,
                      const CoreCounts& cores, const Figures& figures) {
    TableWriter table(out, setup, figures);
    const TableWriter baselineTable(out, baseline, figures);
    out << "\nTargets, " << table.agencies() << " agencies (" << table.label() << ", "
        << TableWriter::fixed(table.fileMiB(), 1) << " MiB): " << cores.pinned
        << " cores = bench_launch pinned to processors " << cores.pinnedCpus
        << " (every process it starts inherits them), " << cores.all
        << " cores = unpinned; each time the median of the alternated rounds, each peak the "
           "whole process tree's; ratio = Orvanta / other; mdb-export + grep for the search, "
           "mdb-export of both tables otherwise; SQLite: the sqlite3 tool on the converted copy "
           "with its indexes, each distinct query once\n\n";
    table.header(
        {"figure", "cores", "Orvanta", "mdb-export", "ratio", "SQLite", "ratio", "target"});
    // The same passes as at registration, so the prefixes match; the first is labelled with the
    // pinned count and the second with the count of all processors.
    const std::vector<Pass> both = passes(cores);
    printPass(table, baselineTable, both[0], cores.pinned);
    printPass(table, baselineTable, both[1], cores.all);
}

}  // namespace orvanta::bench
