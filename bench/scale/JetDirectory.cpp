/*
 * Times a Jet query from open to close and counts its rows; every cell read goes to DoNotOptimize,
 * so that the compiler cannot drop the reads whose values nobody uses.
 */
#include "JetDirectory.h"

#include <benchmark/benchmark.h>

namespace orvanta::bench {

std::size_t JetDirectory::openAndRun(const Query& query) {
    const auto database = engine_.OpenJetDatabase(file_.string(), false);
    const auto rows = database->OpenJetRecordset(query.text, query.parameters);
    std::size_t count = 0;
    for (; !rows->Eof(); rows->MoveNext(), ++count) {
        for (std::size_t column = 0; column < rows->FieldCount(); ++column) {
            benchmark::DoNotOptimize(rows->FieldValueAt(column));
        }
    }
    rows->Close();
    database->Close();
    return count;
}

}  // namespace orvanta::bench
