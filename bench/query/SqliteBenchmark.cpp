// The same queries through SQLite over the same rows, in memory: the speed to match.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "DirectoryGenerator.h"

namespace orvanta::bench {
namespace {

// One deleter serves both handle types through overloading. SQLite refuses to close a connection
// that still has unfinalized statements, so every Statement must be gone before its Connection.
struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;
using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

// The length of -1 makes SQLite read up to the terminating null. The caller owns the statement,
// which must not outlive db.
Statement prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    return Statement(statement);
}

void copyTable(sqlite3* db, const Table& table) {
    // Both statements grow in the same pass over the columns and get their closing parenthesis
    // afterwards; for MARCAS the second becomes INSERT INTO MARCAS VALUES (?, ?, ?).
    std::string create = "CREATE TABLE " + table.name() + " (";
    std::string insert = "INSERT INTO " + table.name() + " VALUES (";
    for (std::size_t c = 0; c < table.columnCount(); ++c) {
        create += (c ? ", " : "") + table.column(c).name() +
                  (table.column(c).type() == ColumnType::Text ? " TEXT" : " REAL");
        insert += c ? ", ?" : "?";
    }
    sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr);
    const Statement statement = prepare(db, insert + ")");
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        for (std::size_t c = 0; c < table.columnCount(); ++c) {
            const ColumnData& column = table.column(c);
            // SQLite numbers parameters from 1, the table its columns from 0.
            const int slot = static_cast<int>(c) + 1;
            if (column.isNull(row)) {
                sqlite3_bind_null(statement.get(), slot);
            } else if (column.type() == ColumnType::Text) {
                // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive
                // this call.
                sqlite3_bind_text(statement.get(), slot, column.text(row).data(),
                                  static_cast<int>(column.text(row).size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_double(statement.get(), slot, column.number(row));
            }
        }
        sqlite3_step(statement.get());
        // Reset readies the statement for the next row but keeps its bindings. No value leaks from
        // one row to the next because every slot is bound again, nulls included.
        sqlite3_reset(statement.get());
    }
}

sqlite3* sqliteDirectory() {
    // Runs on the first call only; later callers share the loaded connection, which stays open
    // until the program ends and so outlives the benchmarks' own statements.
    static const Connection db = [] {
        sqlite3* opened = nullptr;
        sqlite3_open(":memory:", &opened);
        const auto data = generateDirectory(100'000);
        // One transaction around the whole load; without it each insert would be a transaction of
        // its own.
        sqlite3_exec(opened, "BEGIN", nullptr, nullptr, nullptr);
        for (const Table& table : data->tables()) {
            copyTable(opened, table);
        }
        // Made after the rows are in, so it is built once instead of being updated by each insert.
        // Its two columns are those agencyBrands compares.
        sqlite3_exec(opened, "CREATE INDEX brandsOfAgency ON MARCAS (CDSIGLA, CDAGENCIA)", nullptr,
                     nullptr, nullptr);
        sqlite3_exec(opened, "COMMIT", nullptr, nullptr, nullptr);
        return Connection(opened);
    }();
    return db.get();
}

// Asking for text makes SQLite convert numbers too, so each cell costs a read. The closing reset
// matters to callers that bind again, since SQLite rejects binding on a statement that is still
// being stepped.
void readEveryRow(sqlite3_stmt* statement) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
        }
    }
    sqlite3_reset(statement);
}

// Changes the first match only and expects one: without it, find returns npos and replace throws
// std::out_of_range.
std::string inSqliteTerms(std::string query) {
    const std::string like = "Like ?";
    query.replace(query.find(like), like.size(), "LIKE ?");
    return query;
}

void SqlitePlainSearch(benchmark::State& state, const char* pattern) {
    const Statement statement = prepare(sqliteDirectory(), inSqliteTerms(plainSearch));
    for (auto _ : state) {
        // SQLITE_STATIC keeps just the pointer, which is enough as the pattern is a string
        // literal.
        sqlite3_bind_text(statement.get(), 1, pattern, -1, SQLITE_STATIC);
        readEveryRow(statement.get());
    }
}
BENCHMARK_CAPTURE(SqlitePlainSearch, word, "%garc%")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqlitePlainSearch, emptyText, "%%")->Unit(benchmark::kMillisecond);

void SqliteAgencyBrands(benchmark::State& state) {
    const Statement offices =
        prepare(sqliteDirectory(), "SELECT CDSIGLA, CDAGENCIA FROM Agencias LIMIT 1000");
    std::vector<std::pair<std::string, double>> lookups;
    while (sqlite3_step(offices.get()) == SQLITE_ROW) {
        // The text is copied into a std::string because SQLite's pointer is good only until the
        // next step.
        lookups.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(offices.get(), 0)),
                             sqlite3_column_double(offices.get(), 1));
    }
    const Statement statement = prepare(sqliteDirectory(), agencyBrands);
    for (auto _ : state) {
        for (const auto& [sigla, agency] : lookups) {
            // Bound without a copy: lookups is not changed after this loop starts, so its strings
            // stay in place.
            sqlite3_bind_text(statement.get(), 1, sigla.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_double(statement.get(), 2, agency);
            readEveryRow(statement.get());
        }
    }
    // One item is one lookup, so the reported rate is lookups per second, not passes over the
    // list.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lookups.size()));
}
BENCHMARK(SqliteAgencyBrands)->Unit(benchmark::kMillisecond);

void SqliteBrandCatalogue(benchmark::State& state) {
    const Statement statement = prepare(sqliteDirectory(), brandCatalogue);
    for (auto _ : state) {
        readEveryRow(statement.get());
    }
}
BENCHMARK(SqliteBrandCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvanta::bench
