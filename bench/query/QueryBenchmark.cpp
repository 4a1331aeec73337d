// The directory's queries over 100,000 offices, caches warm unless the name says cold.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "DirectoryGenerator.h"
#include "data/query/QueryEngine.h"

namespace orvanta::bench {
namespace {

constexpr std::size_t officeCount = 100'000;

const std::shared_ptr<const DecodedDatabase>& directory() {
    static const std::shared_ptr<const DecodedDatabase> data = generateDirectory(officeCount);
    return data;
}

const std::shared_ptr<const QueryableDatabase>& warmDirectory() {
    static const std::shared_ptr<const QueryableDatabase> database = makeQueryable(directory());
    return database;
}

// The program copies every cell of a result into its lists, so the benchmarks do too.
void readEveryCell(const QueryResult& result) {
    for (std::size_t row = 0; row < result.rowCount(); ++row) {
        for (std::size_t column = 0; column < result.columnNames().size(); ++column) {
            benchmark::DoNotOptimize(result.value(row, column));
        }
    }
}

void PlainSearch(benchmark::State& state, const char* pattern) {
    const std::vector<FieldValue> parameters = {FieldValue::text(pattern)};
    std::size_t rows = runQuery(warmDirectory(), plainSearch, parameters)->rowCount();
    for (auto _ : state) {
        const auto result = runQuery(warmDirectory(), plainSearch, parameters);
        readEveryCell(*result);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK_CAPTURE(PlainSearch, word, "*garc*")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainSearch, emptyText, "**")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainSearch, wildcards, "*s?l*#*")->Unit(benchmark::kMillisecond);

// The first search after opening a file builds the folded texts, indexes and ranks.
void PlainSearchCold(benchmark::State& state) {
    const std::vector<FieldValue> parameters = {FieldValue::text("*garc*")};
    for (auto _ : state) {
        const auto database = makeQueryable(directory());
        readEveryCell(*runQuery(database, plainSearch, parameters));
    }
}
BENCHMARK(PlainSearchCold)->Unit(benchmark::kMillisecond);

// Printing a list asks for the brands of every agency on it, one query each.
void AgencyBrands(benchmark::State& state) {
    std::vector<std::vector<FieldValue>> lookups;
    const auto offices = runQuery(warmDirectory(), plainSearch, {FieldValue::text("**")});
    const int sigla = offices->columnIndex("CDSIGLA");
    const int agency = offices->columnIndex("CDAGENCIA");
    for (std::size_t row = 0; row < offices->rowCount() && lookups.size() < 1000; ++row) {
        lookups.push_back({offices->value(row, sigla), offices->value(row, agency)});
    }
    for (auto _ : state) {
        for (const std::vector<FieldValue>& parameters : lookups) {
            readEveryCell(*runQuery(warmDirectory(), agencyBrands, parameters));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lookups.size()));
}
BENCHMARK(AgencyBrands)->Unit(benchmark::kMillisecond);

void BrandCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        readEveryCell(*runQuery(warmDirectory(), brandCatalogue, {}));
    }
}
BENCHMARK(BrandCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvanta::bench
