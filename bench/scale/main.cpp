// scale_bench WORK ORVANTA-QUERY [--benchmark_...]
//     Times the directory's queries and the window's actions at every size found in WORK
//     (one directory per size, named by its number of agencies), beside SQLite and
//     mdb-export, and prints the figures as tables. bench/run-benchmarks.sh prepares WORK.
// scale_bench --window-action ACTION
//     One session over the Agencias.mdb of the working directory: the load handling, then
//     ACTION; exit status 1 when the window did not do it. Its peak memory is measured.
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "JetEngine.h"
#include "ScaleBenchmarks.h"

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
    orvanta::JetEngine engine(orvanta::windowEngineOptions());
    WindowSession session(engine, fs::current_path() / "session.pdf");
    const bool done =
        session.run(WindowAction::StartUp) &&
        (*action == WindowAction::StartUp || (session.prepare(*action) && session.run(*action)));
    // The figure is the time to the action done: taking the session's memory apart again
    // is no part of any action, and costs a tenth of a second at the largest size.
    std::cerr.flush();
    std::_Exit(done ? 0 : 1);
}

std::vector<fs::path> sizeDirectories(const fs::path& work) {
    std::vector<fs::path> sizes;
    for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && !name.empty() &&
            std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            sizes.push_back(entry.path());
        }
    }
    std::sort(sizes.begin(), sizes.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoul(a.filename().string()) < std::stoul(b.filename().string());
    });
    return sizes;
}

int runBenchmarks(const fs::path& work, const fs::path& queryTool) {
    std::vector<ScaleSetup> setups;
    for (const fs::path& directory : sizeDirectories(work)) {
        setups.push_back({directory, queryTool, fs::read_symlink("/proc/self/exe")});
        registerScaleBenchmarks(setups.back());
    }
    if (setups.empty()) {
        std::cerr << "scale_bench: no directory of agencies in " << work << '\n';
        return 2;
    }
    Figures figures;
    CollectingReporter reporter(figures);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const ScaleSetup& setup : setups) {
        printScaleTables(std::cout, setup, figures);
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
    if (argc != 3) {
        std::cerr << "usage: scale_bench WORK ORVANTA-QUERY [--benchmark_...]\n"
                     "       scale_bench --window-action ACTION\n";
        return 2;
    }
    return runBenchmarks(fs::absolute(argv[1]), fs::absolute(argv[2]));
}
