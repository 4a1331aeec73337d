/*
 * Runs queries on the SQLite copy of a directory. The constructor opens one read-only connection,
 * which every run reuses; run translates the query, prepares and binds it and steps through all
 * its rows. A failed open, prepare or step becomes a std::runtime_error, and Statement finalizes
 * the statement on that way out too.
 */
#include "SqliteDirectory.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "DirectoryQueries.h"

namespace orvanta::bench {
namespace {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

void bind(sqlite3_stmt* statement, int slot, const FieldValue& value) {
    if (value.isText()) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive this call.
        sqlite3_bind_text(statement, slot, value.textValue().c_str(), -1, SQLITE_TRANSIENT);
    } else if (value.isNumber()) {
        sqlite3_bind_double(statement, slot, value.numberValue());
    } else {
        sqlite3_bind_null(statement, slot);
    }
}

}  // namespace

SqliteDirectory::SqliteDirectory(const std::filesystem::path& file) {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // Taken over before the status is checked, because a failed open usually still yields a handle
    // that must be closed.
    db_.reset(opened);
    if (status != SQLITE_OK) {
        throw std::runtime_error("cannot open " + file.string());
    }
    // Room for the whole file, so that warm means every page in SQLite's own cache.
    sqlite3_exec(db_.get(), "PRAGMA cache_size = -1000000", nullptr, nullptr, nullptr);
}

std::size_t SqliteDirectory::run(const Query& query) {
    const Query sqlite = inSqliteTerms(query);
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sqlite.text.c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_.get()));
    }
    const Statement statement(prepared);
    for (std::size_t i = 0; i < sqlite.parameters.size(); ++i) {
        // SQLite numbers its parameters from 1, so parameters[0] goes to slot 1.
        bind(prepared, static_cast<int>(i) + 1, sqlite.parameters[i]);
    }
    return readEveryCell(prepared);
}

std::size_t SqliteDirectory::readEveryCell(sqlite3_stmt* statement) {
    std::size_t rows = 0;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
        }
        ++rows;
    }
    // Only SQLITE_DONE means that the rows ran out; after any other status the partial count is
    // dropped.
    if (status != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(db_.get()));
    }
    return rows;
}

}  // namespace orvanta::bench
