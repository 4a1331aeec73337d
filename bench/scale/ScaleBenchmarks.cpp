#include "ScaleBenchmarks.h"

#include <algorithm>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "ChildMeasure.h"
#include "DirectoryQueries.h"
#include "JetDirectory.h"
#include "SqliteDirectory.h"
#include "WorkingDirectoryGuard.h"

namespace orvanta::bench {
namespace {

using Command = std::vector<std::string>;

// The benchmarks' names after the size: "3000/search warm/orvanta".
namespace key {
constexpr const char* searchWarm = "search warm/";
constexpr const char* brandsWarm = "brand lookup warm/";
constexpr const char* searchOneShot = "search one-shot/";
constexpr const char* brandsOneShot = "brand lookup one-shot/";
constexpr const char* windowWarm = "window/";             // + action
constexpr const char* windowProcess = "window process/";  // + action
constexpr const char* sqliteAction = "sqlite/";           // + action
constexpr const char* sqliteProcess = "sqlite3 process/";
constexpr const char* mdbExportProcess = "mdb-export process/";
}  // namespace key

constexpr const char* orvanta = "orvanta";
constexpr const char* sqlite = "sqlite";
constexpr const char* mdbExport = "mdb-export";

std::filesystem::path mdbFile(const ScaleSetup& setup) {
    return setup.directory / "Agencias.mdb";
}
std::filesystem::path sqliteFile(const ScaleSetup& setup) {
    return setup.directory / "Agencias.sqlite";
}
std::filesystem::path pdfFile(const ScaleSetup& setup) {
    return setup.directory / "list.pdf";
}
std::string sized(const ScaleSetup& setup, const std::string& name) {
    return setup.directory.filename().string() + "/" + name;
}

Query windowSearch() {
    SearchRequest request;
    request.searchText = searchedText;
    request.ownRegionBox = 1;
    request.otherRegionsBox = 1;
    return prepareSearch(request).query;
}

// What mdb-export and grep do for the same need: find the lines, no order, no filters.
Command exportAndGrep(const std::filesystem::path& file, const std::string& table,
                      const std::string& text) {
    return {"sh",  "-c", "mdb-export \"$1\" \"$2\" | grep -i -F -- \"$3\"", "sh", file.string(),
            table, text};
}
// The MARCAS lines of the looked-up agency as mdb-export writes them: "RUDAX",2
std::string exportedBrandLines() {
    return std::string("\"") + lookedUpSigla + "\"," + formatNumber(lookedUpAgency);
}
Command exportBothTables(const std::filesystem::path& file) {
    return {"sh", "-c", "mdb-export \"$1\" Agencias && mdb-export \"$1\" MARCAS", "sh",
            file.string()};
}

// In-process runs repeat for half a second; whole processes, slower and noisier, for a
// second and a half, so that most of them run more than once.
constexpr double inProcessSeconds = 0.5;
constexpr double processSeconds = 1.5;

void registerTimed(const std::string& name, const std::function<void(benchmark::State&)>& body,
                   double minSeconds = inProcessSeconds) {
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
            double peak = 0;
            for (auto _ : state) {
                peak = std::max(
                    peak, static_cast<double>(measureChild(command, workingDirectory).peakKiB));
            }
            state.counters[peakCounter] = peak;
        },
        processSeconds);
}

// The first run decodes the file or fills SQLite's cache; only the runs after it count.
void registerWarm(const std::string& name, const std::function<std::size_t()>& query) {
    registerTimed(name, [query](benchmark::State& state) {
        std::size_t rows = query();
        for (auto _ : state) {
            rows = query();
        }
        state.counters["rows"] = static_cast<double>(rows);
    });
}

void registerQueries(const ScaleSetup& setup) {
    auto jet = std::make_shared<JetDirectory>(mdbFile(setup));
    auto lite = std::make_shared<SqliteDirectory>(sqliteFile(setup));
    registerWarm(sized(setup, key::searchWarm) + orvanta, [jet, variant = 0U]() mutable {
        return jet->openAndRun(plainSearch(++variant % kTextVariants));
    });
    registerWarm(sized(setup, key::searchWarm) + sqlite, [lite, variant = 0U]() mutable {
        return lite->run(plainSearch(++variant % kTextVariants));
    });
    registerWarm(sized(setup, key::brandsWarm) + orvanta,
                 [jet] { return jet->openAndRun(agencyBrands()); });
    registerWarm(sized(setup, key::brandsWarm) + sqlite,
                 [lite] { return lite->run(agencyBrands()); });

    const std::filesystem::path here = setup.directory;
    registerProcess(sized(setup, key::searchOneShot) + orvanta,
                    orvantaQueryCommand(setup.queryTool, mdbFile(setup), plainSearch()), here);
    registerProcess(sized(setup, key::searchOneShot) + sqlite,
                    sqliteCommand(sqliteFile(setup), {plainSearch()}), here);
    registerProcess(sized(setup, key::searchOneShot) + mdbExport,
                    exportAndGrep(mdbFile(setup), "Agencias", searchedText), here);
    registerProcess(sized(setup, key::brandsOneShot) + orvanta,
                    orvantaQueryCommand(setup.queryTool, mdbFile(setup), agencyBrands()), here);
    registerProcess(sized(setup, key::brandsOneShot) + sqlite,
                    sqliteCommand(sqliteFile(setup), {agencyBrands()}), here);
    registerProcess(sized(setup, key::brandsOneShot) + mdbExport,
                    exportAndGrep(mdbFile(setup), "MARCAS", exportedBrandLines()), here);
}

void registerWindowActions(const ScaleSetup& setup) {
    auto engine = std::make_shared<JetEngine>(windowEngineOptions());
    for (const WindowAction action : everyAction) {
        registerTimed(
            sized(setup, key::windowWarm) + actionName(action),
            [setup, engine, action](benchmark::State& state) {
                testing::WorkingDirectoryGuard inDirectory(setup.directory);
                WindowSession session(*engine, pdfFile(setup));
                if (!session.run(WindowAction::StartUp)) {
                    throw std::runtime_error("the window did not load");
                }
                for (auto _ : state) {
                    state.PauseTiming();
                    const bool prepared = session.prepare(action);
                    state.ResumeTiming();
                    if (!prepared || !session.run(action)) {
                        throw std::runtime_error("the window did not " + actionName(action));
                    }
                }
            });
        registerProcess(sized(setup, key::windowProcess) + actionName(action),
                        {setup.sessionTool.string(), "--window-action", actionName(action)},
                        setup.directory);
    }
}

// What SQLite and mdb-export do for the data each window action needs; SQLite's queries
// are the window's own.
struct Yardstick {
    WindowAction action;
    std::vector<Query> sqliteQueries;
    std::string exportedTable;
    std::string grepText;  // "" keeps every line
};

std::vector<Yardstick> yardsticks() {
    const std::vector<Query> startUp = startUpQueries();
    return {{WindowAction::StartUp, startUp, "", ""},
            {WindowAction::PlainSearch, {windowSearch()}, "Agencias", searchedText},
            {WindowAction::ShowAll, {startUp.front()}, "Agencias", ""},
            {WindowAction::BrandSearch, {brandSearch()}, "MARCAS", searchedBrand},
            {WindowAction::Selection, {agencyBrands()}, "MARCAS", exportedBrandLines()}};
}

void registerYardsticks(const ScaleSetup& setup) {
    auto lite = std::make_shared<SqliteDirectory>(sqliteFile(setup));
    const std::filesystem::path here = setup.directory;
    for (const Yardstick& yardstick : yardsticks()) {
        const std::string name = actionName(yardstick.action);
        if (yardstick.action != WindowAction::StartUp) {
            const Query query = yardstick.sqliteQueries.front();
            registerWarm(sized(setup, key::sqliteAction) + name,
                         [lite, query] { return lite->run(query); });
        }
        registerProcess(sized(setup, key::sqliteProcess) + name,
                        sqliteCommand(sqliteFile(setup), yardstick.sqliteQueries), here);
        registerProcess(
            sized(setup, key::mdbExportProcess) + name,
            yardstick.exportedTable.empty()
                ? exportBothTables(mdbFile(setup))
                : exportAndGrep(mdbFile(setup), yardstick.exportedTable, yardstick.grepText),
            here);
    }
}

// ---- Tables -----------------------------------------------------------------------------

class TableWriter {
  public:
    TableWriter(std::ostream& out, const ScaleSetup& setup, const Figures& figures)
        : out_(out), setup_(setup), figures_(figures) {}

    std::optional<Figure> figure(const std::string& name) const {
        return figures_.find(sized(setup_, name));
    }
    static std::string time(const std::optional<Figure>& figure) {
        return figure ? fixed(figure->seconds * 1000, figure->seconds < 0.01 ? 2 : 0) + " ms" : "—";
    }
    static std::string memory(const std::optional<Figure>& figure) {
        return figure && figure->peakKiB > 0 ? fixed(figure->peakKiB / 1024, 0) + " MiB" : "—";
    }
    static std::string ratio(const std::optional<Figure>& ours,
                             const std::optional<Figure>& theirs) {
        return ours && theirs && theirs->seconds > 0 ? fixed(ours->seconds / theirs->seconds, 2)
                                                     : "—";
    }
    static std::string fixed(double value, int decimals) {
        std::ostringstream text;
        text << std::fixed << std::setprecision(decimals) << value;
        return text.str();
    }
    void row(const std::vector<std::string>& cells) {
        out_ << "|";
        for (const std::string& cell : cells) {
            out_ << ' ' << cell << " |";
        }
        out_ << '\n';
    }
    void header(const std::vector<std::string>& cells) {
        row(cells);
        row(std::vector<std::string>(cells.size(), "---"));
    }
    double fileMiB() const {
        return static_cast<double>(std::filesystem::file_size(mdbFile(setup_))) / (1024 * 1024);
    }
    std::size_t agencies() const { return std::stoul(setup_.directory.filename().string()); }

  private:
    std::ostream& out_;
    const ScaleSetup& setup_;
    const Figures& figures_;
};

void printQueryTable(std::ostream& out, TableWriter& table) {
    out << "\nQueries, " << table.agencies() << " agencies (Agencias.mdb "
        << TableWriter::fixed(table.fileMiB(), 1) << " MiB); ratio = Orvanta / other\n\n";
    table.header({"query", "Orvanta", "SQLite", "ratio", "mdb-export + grep", "ratio"});
    for (const auto& [label, name, comparesExport] :
         {std::tuple{"open + plain search, warm", key::searchWarm, false},
          std::tuple{"brand lookup, warm", key::brandsWarm, false},
          std::tuple{"open + plain search, one-shot", key::searchOneShot, true},
          std::tuple{"brand lookup, one-shot", key::brandsOneShot, true}}) {
        const std::string prefix = name;
        const auto ours = table.figure(prefix + orvanta);
        const auto lite = table.figure(prefix + sqlite);
        const auto exported = comparesExport ? table.figure(prefix + mdbExport) : std::nullopt;
        table.row({label, TableWriter::time(ours), TableWriter::time(lite),
                   TableWriter::ratio(ours, lite), TableWriter::time(exported),
                   TableWriter::ratio(ours, exported)});
    }
}

// A limit of 0 is not checked.
std::string verdict(const std::optional<Figure>& time, double limitSeconds,
                    const std::optional<Figure>& process, double memoryLimitKiB) {
    std::string text;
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
    const double memoryLimitKiB = large ? 4 * table.fileMiB() * 1024 : 0;
    out << "\nWindow actions, " << table.agencies()
        << " agencies: time in process (start-up: a whole new process, exec to loaded), peak "
           "memory of a process that starts and does the action; SQLite warm in process "
           "(start-up: the sqlite3 tool), mdb-export one-shot\n\n";
    table.header({"action", "Orvanta", "session peak", "peak / file", "SQLite", "sqlite3 peak",
                  "mdb-export", "mdb-export peak", "targets"});
    for (const WindowAction action : everyAction) {
        const std::string name = actionName(action);
        const bool startUp = action == WindowAction::StartUp;
        const auto ours = table.figure((startUp ? key::windowProcess : key::windowWarm) + name);
        const auto process = table.figure(key::windowProcess + name);
        const auto lite = table.figure((startUp ? key::sqliteProcess : key::sqliteAction) + name);
        const auto liteProcess = table.figure(key::sqliteProcess + name);
        const auto exported = table.figure(key::mdbExportProcess + name);
        const std::string perFile =
            process ? TableWriter::fixed(process->peakKiB / 1024 / table.fileMiB(), 1) + "×" : "—";
        const double limit = action == WindowAction::PrintList ? 0 : limitSeconds;
        table.row({name, TableWriter::time(ours), TableWriter::memory(process), perFile,
                   TableWriter::time(lite), TableWriter::memory(liteProcess),
                   TableWriter::time(exported), TableWriter::memory(exported),
                   verdict(ours, limit, process, memoryLimitKiB)});
    }
    const auto decoded =
        table.figure(std::string(key::windowWarm) + actionName(WindowAction::StartUp));
    out << "\nThe load handling once more after the file is decoded (its five searches and the "
           "catalogue alone): "
        << TableWriter::time(decoded) << "\n";
}

}  // namespace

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

void printScaleTables(std::ostream& out, const ScaleSetup& setup, const Figures& figures) {
    TableWriter table(out, setup, figures);
    printQueryTable(out, table);
    printWindowTable(out, table);
}

}  // namespace orvanta::bench
