// The same directory loaded into SQLite (from mdb-export's CSV), queried in process with
// its connection kept open and its page cache warm: the yardstick for warm queries.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "search/SearchQuery.h"

namespace orvanta::bench {

class SqliteDirectory {
  public:
    explicit SqliteDirectory(const std::filesystem::path& file);  // throws std::runtime_error

    // Prepares `query` (in our terms), binds, reads every column of every row and
    // finalizes, as a program would for each search; returns the number of rows.
    std::size_t run(const Query& query);

  private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::size_t readEveryCell(sqlite3_stmt* statement);

    std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace orvanta::bench
