// The cost of printing a directory's whole list on the PDF surface, per entry: every entry
// opens the directory and queries its brands, so the cost must not grow with the size of
// the directory.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <map>
#include <memory>

#include "data/OpenDatabaseSure.h"
#include "data/jet/JetEngine.h"
#include "demo/DemoDirectory.h"
#include "print/PrintCommands.h"
#include "print/qt/PdfSurface.h"
#include "search/ResultTable.h"
#include "search/SearchQuery.h"
#include "support/TempDirectory.h"
#include "support/WorkingDirectoryGuard.h"

namespace orvanta {
namespace {

// Says yes to the page estimate; keeps count of failures.
class AgreeingBoxes : public MessageBoxes {
  public:
    // Shared by the search done during loading and by every print run of the same directory, so it
    // counts over the object's whole life.
    int failures = 0;
    MessageAnswer show(const std::string& title, const std::string&, MessageButtons,
                       MessageIcon) override {
        // The condition is a bool, so a box adds 1 when its title is either of these two and 0
        // otherwise. Ok is the answer in both cases, so a failure shows up only in the count.
        failures += title == "Error de Impresión" || title == "Orvanta";
        return MessageAnswer::Ok;
    }
};

// A generated directory in a directory of its own, its search for every agency loaded.
struct PrintableDirectory {
    explicit PrintableDirectory(std::size_t agencies) {
        demo::DemoOptions options;
        options.agencies = agencies;
        directory.writeDatabase("Agencias.mdb", demo::buildDemoDirectory(options));
        // OpenDatabaseSure takes no path, so the directory just written has to be the working one
        // before it is called.
        testing::WorkingDirectoryGuard inDirectory(directory.path());
        database.OpenDatabaseSure();
        const PreparedSearch search = prepareSearch(SearchRequest{});
        auto recordset =
            openRecordsetOn(database.currentDatabase, search.query.text, search.query.parameters);
        // The columns are copied out while the recordset is still open; printing later works from
        // this copy.
        results = readResultColumns(*recordset);
        recordset->Close();
    }

    // Members are built in this order and destroyed in reverse: database is made from engine and
    // boxes, so it must stay below them, and the directory goes last, after everything that uses
    // its file.
    testing::TempDirectory directory;
    JetEngine engine;
    AgreeingBoxes boxes;
    DatabaseHandles database{engine, boxes};
    ResultEntryColumns results;
};

PrintableDirectory& directoryOf(std::size_t agencies) {
    static std::map<std::size_t, std::unique_ptr<PrintableDirectory>> made;
    // operator[] inserts an empty pointer for a new size, which the test below fills. The library
    // may call a benchmark several times while it settles the iteration count, and this way only
    // the first call pays for generating and searching.
    auto& directory = made[agencies];
    if (!directory) {
        directory = std::make_unique<PrintableDirectory>(agencies);
    }
    return *directory;
}

void printWholeList(benchmark::State& state, std::size_t agencies) {
    PrintableDirectory& printable = directoryOf(agencies);
    testing::WorkingDirectoryGuard inDirectory(printable.directory.path());
    const auto surface =
        makePdfSurface(QString::fromStdString(printable.directory.file("list.pdf").string()));
    SearchSummary summary{"Criterio de búsqueda: TODOS", "Tipos de agencias: Todas"};
    bool printAborted = false;
    PrintContext context{*surface, printable.boxes,    printable.results,
                         summary,  printable.database, printAborted};
    for (auto _ : state) {
        printList(context);
    }
    if (printable.boxes.failures > 0) {
        state.SkipWithError("the list did not print");
    }
    const auto entries = static_cast<double>(printable.results.rowCount());
    state.counters["entries"] = entries;
    // The rate is entries times iterations over the elapsed time, and kInvert turns it into
    // seconds per entry: 3,000 entries at 1.5 s an iteration give 0.0005 s.
    state.counters["per_entry"] = benchmark::Counter(
        entries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(printWholeList, demo_directory, demo::DemoOptions{}.agencies)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(printWholeList, ten_thousand_agencies, 10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvanta

int main(int argc, char** argv) {
    // Must come before QGuiApplication, whose constructor picks the platform plugin. A platform
    // already set in the environment is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
