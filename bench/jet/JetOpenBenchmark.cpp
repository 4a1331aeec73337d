// Opening the directory file as the window does it, before every search and brand list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "data/jet/JetEngine.h"
#include "demo/DemoDirectory.h"
#include "support/TempDirectory.h"

namespace orvanta::bench {
namespace {

const std::filesystem::path& demoFile() {
    static const testing::TempDirectory directory;
    static const std::filesystem::path file =
        directory.writeDatabase("Agencias.mdb", demo::buildDemoDirectory(demo::DemoOptions{}));
    return file;
}

const std::filesystem::path kSharedFixture =
    std::filesystem::path(ORVANTA_SHARED_FIXTURES) / "realistic-3k.mdb";

// Every open after the first: lock, check the file is unchanged, reuse its tables.
void OpenUnchangedFile(benchmark::State& state) {
    JetEngine engine;
    engine.OpenDatabase(demoFile().string(), true, true)->Close();
    for (auto _ : state) {
        const auto database = engine.OpenDatabase(demoFile().string(), true, true);
        database->Close();
    }
}
BENCHMARK(OpenUnchangedFile);

// The first open of a file, or the next after it changed: read, decode in a child, index.
void OpenForTheFirstTime(benchmark::State& state, const std::filesystem::path* file) {
    if (!std::filesystem::exists(*file)) {
        state.SkipWithError("file missing");
        return;
    }
    for (auto _ : state) {
        JetEngine engine;
        engine.OpenDatabase(file->string(), true, true)->Close();
    }
}
BENCHMARK_CAPTURE(OpenForTheFirstTime, DemoDirectory, &demoFile())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenForTheFirstTime, SharedFixture3000, &kSharedFixture)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvanta::bench
