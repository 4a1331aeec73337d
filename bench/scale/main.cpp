// scale_bench [--two-cores CPUS] [--rounds N] WORK ORVANTA-QUERY ORVANTA-DRIVE BENCH-LAUNCH
//             CONVERT-TO-SQLITE [--benchmark_...]
//     Times the directory's queries and the window's actions at every size found in WORK
//     (one directory per size, named by its number of agencies), beside SQLite and
//     mdb-export, and prints the figures as tables; then the figures of the targets, on
//     two processors (CPUS, by default the last two allowed) and on all, for those sizes
//     and for every other-* directory (a given file, named in its file "source"), the
//     baseline/ directory of one agency giving the program's own peak memory. Whole
//     processes are started by BENCH-LAUNCH, N timed rounds of each (7 by default); the
//     conversion for SQLite is timed with CONVERT-TO-SQLITE.
//     bench/run-benchmarks.sh prepares WORK.
// scale_bench --window-action ACTION
//     One session over the Agencias.mdb of the working directory: the load handling, then
//     ACTION; exit status 1 when the window did not do it. Its peak memory is measured.
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "JetDirectory.h"
#include "ProcessBenchmarks.h"
#include "ScaleBenchmarks.h"
#include "TargetBenchmarks.h"
#include "data/jet/JetEngine.h"
#include "search/WindowQueryColumns.h"

namespace {

using namespace orvanta::bench;
namespace fs = std::filesystem;

int runSession(const std::string& name) {
    const auto* action = std::find_if(std::begin(everyAction), std::end(everyAction),
                                      [&](WindowAction each) { return actionName(each) == name; });
    if (action == std::end(everyAction)) {
        std::cerr << "scale_bench: no action " << name << '\n';
        return 2;
    }
    orvanta::JetEngine engine(orvanta::windowEngineOptions(orvanta::columnsOfWindowQueries()));
    WindowSession session(engine, fs::current_path() / "session.pdf");
    const bool done =
        session.run(WindowAction::StartUp) &&
        (*action == WindowAction::StartUp || (session.prepare(*action) && session.run(*action)));
    // The figure is the time to the action done: taking the session's memory apart again
    // is no part of any action, and costs a tenth of a second at the largest size.
    std::cerr.flush();
    std::_Exit(done ? 0 : 1);
}

bool isNumber(const std::string& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct Tools {
    fs::path query, drive, launcher, converter;
};

ScaleSetup withTools(const fs::path& directory, const Tools& tools) {
    ScaleSetup setup;
    setup.directory = directory;
    setup.queryTool = tools.query;
    setup.driveTool = tools.drive;
    setup.sessionTool = fs::read_symlink("/proc/self/exe");
    setup.converter = tools.converter;
    return setup;
}

ScaleSetup setupOf(const fs::path& directory, const Tools& tools) {
    ScaleSetup setup = withTools(directory, tools);
    const std::string name = directory.filename().string();
    if (isNumber(name)) {
        setup.agencies = std::stoul(name);
        setup.label = "Agencias.mdb by orvanta-demo";
        return setup;
    }
    setup.generated = false;
    std::getline(std::ifstream(directory / "source"), setup.label);
    setup.agencies =
        JetDirectory(mdbFile(setup)).openAndRun({"SELECT CDAGENCIA FROM Agencias", {}});
    return setup;
}

// The generated sizes, smallest first, then the given directories in the order given.
std::vector<ScaleSetup> setupsIn(const fs::path& work, const Tools& tools) {
    std::vector<fs::path> sizes;
    std::vector<fs::path> others;
    for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && isNumber(name)) {
            sizes.push_back(entry.path());
        } else if (entry.is_directory() && name.rfind("other-", 0) == 0) {
            others.push_back(entry.path());
        }
    }
    std::sort(sizes.begin(), sizes.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoul(a.filename().string()) < std::stoul(b.filename().string());
    });
    std::sort(others.begin(), others.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoul(a.filename().string().substr(6)) <
               std::stoul(b.filename().string().substr(6));
    });
    std::vector<ScaleSetup> setups;
    for (const auto* list : {&sizes, &others}) {
        for (const fs::path& directory : *list) {
            setups.push_back(setupOf(directory, tools));
        }
    }
    return setups;
}

int runBenchmarks(const fs::path& work, const Tools& tools, const CoreCounts& cores, int rounds) {
    const std::vector<ScaleSetup> setups = setupsIn(work, tools);
    ScaleSetup baseline = withTools(work / "baseline", tools);
    baseline.label = "one agency";
    baseline.agencies = 1;
    if (setups.empty() || !fs::exists(mdbFile(baseline))) {
        std::cerr << "scale_bench: no directory of agencies, or no baseline/, in " << work << '\n';
        return 2;
    }
    std::cout << "Two cores: processors " << cores.pinnedCpus << " (" << cores.pinned
              << "), all cores: " << cores.all << "\n\n";
    for (const ScaleSetup& setup : setups) {
        if (setup.generated) {
            registerScaleBenchmarks(setup);
        }
        registerTargetBenchmarks(setup, cores);
    }
    registerBaselineBenchmarks(baseline, cores);
    Figures figures;
    CollectingReporter reporter(figures);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    runProcesses(tools.launcher, rounds, figures, std::cout);
    for (const ScaleSetup& setup : setups) {
        if (setup.generated) {
            printScaleTables(std::cout, setup, figures);
        }
    }
    for (const ScaleSetup& setup : setups) {
        printTargetTable(std::cout, setup, baseline, cores, figures);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--window-action") {
        return runSession(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    CoreCounts cores = chooseCores();
    int rounds = 7;
    while (arguments.size() >= 2 && (arguments[0] == "--two-cores" || arguments[0] == "--rounds")) {
        if (arguments[0] == "--two-cores") {
            cores = chooseCores(arguments[1]);
        } else {
            rounds = std::max(1, std::atoi(arguments[1].c_str()));
        }
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.size() != 5) {
        std::cerr << "usage: scale_bench [--two-cores CPUS] [--rounds N] WORK ORVANTA-QUERY "
                     "ORVANTA-DRIVE BENCH-LAUNCH CONVERT-TO-SQLITE [--benchmark_...]\n"
                     "       scale_bench --window-action ACTION\n";
        return 2;
    }
    return runBenchmarks(fs::absolute(arguments[0]),
                         {fs::absolute(arguments[1]), fs::absolute(arguments[2]),
                          fs::absolute(arguments[3]), fs::absolute(arguments[4])},
                         cores, rounds);
}
