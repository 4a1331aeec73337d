/*
 * Registers the speed and memory benchmarks of one directory and later prints them as two tables,
 * one of queries and one of window actions. Each piece of work is registered for Orvanta and,
 * where there is a counterpart, for SQLite and mdb-export, either warm in this process or as a new
 * process. Registration and printing meet only through the benchmark names: both build them from
 * the same keys and action names, so a name changed on one side alone leaves its table cell
 * without a figure. Registration must come first, then the runs, then the tables.
 */
#include "ScaleBenchmarks.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "BenchmarkNames.h"
#include "DirectoryQueries.h"
#include "JetDirectory.h"
#include "ProcessBenchmarks.h"
#include "SqliteDirectory.h"
#include "TableWriter.h"
#include "search/WindowQueryColumns.h"
#include "support/WorkingDirectoryGuard.h"

namespace orvanta::bench {
namespace {

std::filesystem::path pdfFile(const ScaleSetup& setup) {
    return setup.directory / "list.pdf";
}

// The MARCAS lines of the looked-up agency as mdb-export writes them: "RUDAX",2
std::string exportedBrandLines() {
    return std::string("\"") + lookedUpSigla + "\"," + formatNumber(lookedUpAgency);
}

// The first run decodes the file or fills SQLite's cache; only the runs after it count.
void registerWarm(const std::string& name, const std::function<std::size_t()>& query) {
    // The query is copied into the benchmark, which runs after this function has returned. Google
    // Benchmark may call the body several times while it settles the number of iterations, and
    // each call repeats the untimed first run. The row count comes from the last run and is
    // reported beside the time, which lets the two engines' results be compared.
    registerTimed(name, [query](benchmark::State& state) {
        std::size_t rows = query();
        for (auto _ : state) {
            rows = query();
        }
        state.counters["rows"] = static_cast<double>(rows);
    });
}

// `query` in a new process of each: orvanta-query, sqlite3, and mdb-export of `table`
// through grep for `grepText`.
void registerOneShots(const ScaleSetup& setup, const std::string& name, const Query& query,
                      const std::string& table, const std::string& grepText) {
    const std::filesystem::path here = setup.directory;
    // The three names differ only in their last part, which is how printQueryTable finds the
    // competitors of one row.
    registerProcess(sized(setup, name) + key::orvanta,
                    orvantaQueryCommand(setup.queryTool, mdbFile(setup), query), here);
    registerProcess(sized(setup, name) + key::sqlite, sqliteCommand(sqliteFile(setup), {query}),
                    here);
    registerProcess(sized(setup, name) + key::mdbExport,
                    exportAndGrep(mdbFile(setup), table, grepText), here);
}

// The lambdas share ownership of the two directories, because the benchmarks run long after this
// function ends. The search and the brand lookup use the same JetDirectory, so they also share its
// engine and what that has decoded.
void registerQueries(const ScaleSetup& setup) {
    auto jet = std::make_shared<JetDirectory>(mdbFile(setup));
    auto lite = std::make_shared<SqliteDirectory>(sqliteFile(setup));
    // The counter lives in the stored lambda and carries on from call to call, so successive
    // searches ask for different variants, coming round again after kTextVariants calls. Orvanta
    // and SQLite each have their own counter and step through the same sequence.
    registerWarm(sized(setup, key::searchWarm) + key::orvanta, [jet, variant = 0U]() mutable {
        return jet->openAndRun(plainSearch(++variant % kTextVariants));
    });
    registerWarm(sized(setup, key::searchWarm) + key::sqlite, [lite, variant = 0U]() mutable {
        return lite->run(plainSearch(++variant % kTextVariants));
    });
    registerWarm(sized(setup, key::brandsWarm) + key::orvanta,
                 [jet] { return jet->openAndRun(agencyBrands()); });
    registerWarm(sized(setup, key::brandsWarm) + key::sqlite,
                 [lite] { return lite->run(agencyBrands()); });

    registerOneShots(setup, key::searchOneShot, plainSearch(), "Agencias", searchedText);
    registerOneShots(setup, key::brandsOneShot, agencyBrands(), "MARCAS", exportedBrandLines());
    registerOneShots(setup, key::brandSearchOneShot, brandSearch(), "MARCAS", searchedBrand);
}

// Only the start-up is a whole process in the tables' times.
ProcessFigure timedAsProcess(WindowAction action) {
    return action == WindowAction::StartUp ? ProcessFigure::TimeAndMemory
                                           : ProcessFigure::MemoryOnly;
}

// Registers each action twice: in this process, where a loaded window repeats it, and as a new run
// of the session tool. The in-process benchmarks share one engine, set up for the columns the
// window's queries use, while every call of a body builds its own window session.
void registerWindowActions(const ScaleSetup& setup) {
    auto engine = std::make_shared<JetEngine>(windowEngineOptions(columnsOfWindowQueries()));
    for (const WindowAction action : everyAction) {
        registerTimed(
            sized(setup, key::windowWarm) + actionName(action),
            [setup, engine, action](benchmark::State& state) {
                // Declared before the session so that it is destroyed after it: the working
                // directory is still the measured one while the session shuts down.
                testing::WorkingDirectoryGuard inDirectory(setup.directory);
                WindowSession session(*engine, pdfFile(setup));
                // The window is loaded once outside the timed loop, for the start-up action too.
                // What that benchmark times is therefore a repeated load, which printWindowTable
                // shows in a line of its own below the table.
                if (!session.run(WindowAction::StartUp)) {
                    throw std::runtime_error("the window did not load");
                }
                for (auto _ : state) {
                    // Getting the window ready for the action is left out of the time. The result
                    // is checked only after the clock resumes, and an exception thrown here
                    // reaches registerTimed, which marks the benchmark failed.
                    state.PauseTiming();
                    const bool prepared = session.prepare(action);
                    state.ResumeTiming();
                    if (!prepared || !session.run(action)) {
                        throw std::runtime_error("the window did not " + actionName(action));
                    }
                }
            });
        // The tables time an action in process; its process gives the peak memory alone.
        registerProcess(sized(setup, key::windowProcess) + actionName(action),
                        {setup.sessionTool.string(), "--window-action", actionName(action)},
                        setup.directory, "", timedAsProcess(action));
    }
}

// What SQLite and mdb-export do for the data each window action needs; SQLite's queries
// are the window's own.
struct Yardstick {
    WindowAction action;
    std::vector<Query> sqliteQueries;
    // An empty table name means both tables are exported whole, without grep.
    std::string exportedTable;
    std::string grepText;  // "" keeps every line
};

// Printing the list has no entry, so its row has no SQLite or mdb-export figures. Showing all uses
// the first of the start-up queries, which therefore must not be an empty list.
std::vector<Yardstick> yardsticks() {
    const std::vector<Query> startUp = startUpQueries();
    return {{WindowAction::StartUp, startUp, "", ""},
            {WindowAction::PlainSearch, {windowSearch(searchedText)}, "Agencias", searchedText},
            {WindowAction::ShowAll, {startUp.front()}, "Agencias", ""},
            {WindowAction::BrandSearch, {brandSearch()}, "MARCAS", searchedBrand},
            {WindowAction::Selection, {agencyBrands()}, "MARCAS", exportedBrandLines()}};
}

void registerYardsticks(const ScaleSetup& setup) {
    auto lite = std::make_shared<SqliteDirectory>(sqliteFile(setup));
    const std::filesystem::path here = setup.directory;
    for (const Yardstick& yardstick : yardsticks()) {
        const std::string name = actionName(yardstick.action);
        // Start-up takes several queries, so it has no single warm run to register; its SQLite
        // time comes from the sqlite3 process below, and printWindowTable chooses the figure in
        // the same way.
        if (yardstick.action != WindowAction::StartUp) {
            const Query query = yardstick.sqliteQueries.front();
            registerWarm(sized(setup, key::sqliteAction) + name,
                         [lite, query] { return lite->run(query); });
        }
        registerProcess(sized(setup, key::sqliteProcess) + name,
                        sqliteCommand(sqliteFile(setup), yardstick.sqliteQueries), here, "",
                        timedAsProcess(yardstick.action));
        // The export has no in-process run, so it keeps the default figure of time and peak memory
        // for every action, unlike the sqlite3 process above.
        registerProcess(
            sized(setup, key::mdbExportProcess) + name,
            yardstick.exportedTable.empty()
                ? exportBothTables(mdbFile(setup))
                : exportAndGrep(mdbFile(setup), yardstick.exportedTable, yardstick.grepText),
            here);
    }
}

// ---- Tables -----------------------------------------------------------------------------

void printQueryTable(std::ostream& out, TableWriter& table) {
    out << "\nQueries, " << table.agencies() << " agencies (Agencias.mdb "
        << TableWriter::fixed(table.fileMiB(), 1) << " MiB); ratio = Orvanta / other\n\n";
    table.header({"query", "Orvanta", "SQLite", "ratio", "mdb-export + grep", "ratio"});
    // The flag says whether an export was registered under the same key. The warm queries have
    // none, so their last two cells are filled from an empty figure.
    for (const auto& [label, name, comparesExport] :
         {std::tuple{"open + plain search, warm", key::searchWarm, false},
          std::tuple{"brand lookup, warm", key::brandsWarm, false},
          std::tuple{"open + plain search, one-shot", key::searchOneShot, true},
          std::tuple{"brand lookup, one-shot", key::brandsOneShot, true},
          std::tuple{"brand search (a join), one-shot", key::brandSearchOneShot, true}}) {
        const std::string prefix = name;
        const auto ours = table.figure(prefix + key::orvanta);
        const auto lite = table.figure(prefix + key::sqlite);
        const auto exported = comparesExport ? table.figure(prefix + key::mdbExport) : std::nullopt;
        table.row({label, TableWriter::time(ours), TableWriter::time(lite),
                   TableWriter::ratio(ours, lite), TableWriter::time(exported),
                   TableWriter::ratio(ours, exported)});
    }
}

// A limit of 0 is not checked.
std::string verdict(const std::optional<Figure>& time, double limitSeconds,
                    const std::optional<Figure>& process, double memoryLimitKiB) {
    std::string text;
    // A missing measurement adds nothing to the text, so an empty result means nothing was
    // checked, not that a target was met. With a time of 0.08 s against 0.1 s and no memory limit,
    // the text is "time ok".
    if (time && limitSeconds > 0) {
        text += time->seconds < limitSeconds ? "time ok" : "time MISSED";
    }
    if (process && process->peakKiB > 0 && memoryLimitKiB > 0) {
        text += text.empty() ? "" : ", ";
        text += process->peakKiB < memoryLimitKiB ? "memory ok" : "memory MISSED";
    }
    return text;
}

void printWindowTable(std::ostream& out, TableWriter& table) {
    // Every action under 100 ms on 3,000 agencies and under a second on 100,000; peak
    // memory under four times the file at the larger size (in a small one, the libraries'
    // and Qt's fixed twenty-odd MiB outweigh the file).
    const bool large = table.agencies() >= 100'000;
    const double limitSeconds = large ? 1.0 : 0.1;
    // In KiB, like the peaks it is compared with: a file of 50 MiB gives 4 * 50 * 1024 = 204,800.
    // The 0 for smaller directories turns the memory check off.
    const double memoryLimitKiB = large ? 4 * table.fileMiB() * 1024 : 0;
    out << "\nWindow actions, " << table.agencies()
        << " agencies: time in process (start-up: a whole new process, exec to loaded, without "
           "the splash a user waits before it), peak memory of a process tree that starts and "
           "does the action; SQLite warm in process (start-up: the sqlite3 tool, each distinct "
           "query once), ratio = Orvanta / SQLite; mdb-export one-shot\n\n";
    table.header({"action", "Orvanta", "session peak", "peak / file", "SQLite", "ratio",
                  "sqlite3 peak", "mdb-export", "mdb-export peak", "targets"});
    for (const WindowAction action : everyAction) {
        const std::string name = actionName(action);
        const bool startUp = action == WindowAction::StartUp;
        // The start-up time is that of a whole new process, and the other actions are timed in the
        // loaded window. The peak on the next line comes from the action's own process in every
        // row.
        const auto ours = table.figure((startUp ? key::windowProcess : key::windowWarm) + name);
        const auto process = table.figure(key::windowProcess + name);
        const auto lite = table.figure((startUp ? key::sqliteProcess : key::sqliteAction) + name);
        const auto liteProcess = table.figure(key::sqliteProcess + name);
        const auto exported = table.figure(key::mdbExportProcess + name);
        // The peak is in KiB and the file size in MiB: 61,440 KiB is 60 MiB, which for a file of
        // 40 MiB prints as 1.5×.
        const std::string perFile =
            process ? TableWriter::fixed(process->peakKiB / 1024 / table.fileMiB(), 1) + "×" : "—";
        // Printing the list has no time target; at the large size its memory is still checked.
        const double limit = action == WindowAction::PrintList ? 0 : limitSeconds;
        table.row({name, TableWriter::time(ours), TableWriter::memory(process), perFile,
                   TableWriter::time(lite), TableWriter::ratio(ours, lite),
                   TableWriter::memory(liteProcess), TableWriter::time(exported),
                   TableWriter::memory(exported), verdict(ours, limit, process, memoryLimitKiB)});
    }
    const auto decoded =
        table.figure(std::string(key::windowWarm) + actionName(WindowAction::StartUp));
    out << "\nThe load handling once more after the file is decoded (its five searches and the "
           "catalogue alone): "
        << TableWriter::time(decoded) << "\n";
}

}  // namespace

// These words are part of the benchmark names and the table rows as well as the command line, so
// registration, printing and the session tool must agree on them. A value outside the enumeration
// gives an empty string.
std::string actionName(WindowAction action) {
    switch (action) {
        case WindowAction::StartUp:
            return "start-up";
        case WindowAction::PlainSearch:
            return "plain-search";
        case WindowAction::ShowAll:
            return "show-all";
        case WindowAction::BrandSearch:
            return "brand-search";
        case WindowAction::Selection:
            return "selection";
        case WindowAction::PrintList:
            return "print-list";
    }
    return "";
}

void registerScaleBenchmarks(const ScaleSetup& setup) {
    registerQueries(setup);
    registerWindowActions(setup);
    registerYardsticks(setup);
}

// The table writer keeps references to the setup and the figures and looks each figure up as a row
// is printed, so the measurements have to be in place before this call.
void printScaleTables(std::ostream& out, const ScaleSetup& setup, const Figures& figures) {
    TableWriter table(out, setup, figures);
    printQueryTable(out, table);
    printWindowTable(out, table);
}

}  // namespace orvanta::bench
