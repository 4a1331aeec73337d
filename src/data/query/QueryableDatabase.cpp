/*
 * Keeps the tables of a database in the form queries use, reading each one when a query first
 * names it. Names and table slots run in parallel, so an index found by name serves the slot and
 * the loader alike. All three constructors lead to one loader that takes a column list, and a flag
 * tells whether that list matters. When it does, a kept table lacking a wanted column is read
 * again with a wider list.
 */
#include "QueryableDatabase.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace orvanta {
namespace {

// Row numbers are held in 32 bits throughout the engine.
std::size_t commonRowCount(const Table& table) {
    // Starting at the 32-bit maximum caps the count. Columns of 5 and 3 values give 3 rows, so a
    // row number is valid in every column; a table without columns would keep the starting value,
    // hence the 0 below.
    std::size_t rows = UINT32_MAX;
    for (std::size_t c = 0; c < table.columnCount(); ++c) {
        rows = std::min(rows, table.column(c).size());
    }
    return table.columnCount() == 0 ? 0 : rows;
}

std::vector<std::string> namesOf(const DecodedDatabase& data) {
    std::vector<std::string> names;
    for (const Table& table : data.tables()) {
        names.push_back(table.name());
    }
    return names;
}

bool contains(std::span<const std::string> names, std::string_view name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& kept) {
        return equalsIgnoringAsciiCase(kept, name);
    });
}

// Keeps the order of the first list and skips names that differ only in ASCII case: "ID" joined
// with "id" and "NAME" gives "ID", "NAME".
std::vector<std::string> joined(std::span<const std::string> first,
                                std::span<const std::string> second) {
    std::vector<std::string> names(first.begin(), first.end());
    for (const std::string& name : second) {
        if (!contains(names, name)) {
            names.push_back(name);
        }
    }
    return names;
}

}  // namespace

// The table must not be null, and table_ has to be initialized before rows_, which is counted from
// it.
QueryableTable::QueryableTable(std::shared_ptr<const Table> table)
    : table_(std::move(table)), rows_(commonRowCount(*table_)) {
    columns_.reserve(table_->columnCount());
    for (std::size_t c = 0; c < table_->columnCount(); ++c) {
        columns_.emplace_back(table_->column(c), rows_);
    }
}

QueryableDatabase::QueryableDatabase(std::vector<std::string> tableNames, TableLoader loadTable,
                                     Caching caching)
    : tableNames_(std::move(tableNames)),
      loadColumns_([load = std::move(loadTable)](std::size_t index, std::span<const std::string>) {
          return load(index);
      }),
      byColumns_(false),
      tables_(tableNames_.size()),
      statements_(caching),
      results_(caching) {}

QueryableDatabase::QueryableDatabase(std::vector<std::string> tableNames, ColumnsLoader loadColumns,
                                     Caching caching, std::vector<std::string> alwaysRead)
    : tableNames_(std::move(tableNames)),
      loadColumns_(std::move(loadColumns)),
      byColumns_(true),
      alwaysRead_(std::move(alwaysRead)),
      tables_(tableNames_.size()),
      statements_(caching),
      results_(caching) {}

QueryableDatabase::QueryableDatabase(const std::shared_ptr<const DecodedDatabase>& data)
    : QueryableDatabase(data ? namesOf(*data) : std::vector<std::string>{},
                        [data](std::size_t index) {
                            // The pointer aims at one table but shares ownership of the whole
                            // decoded database, which lives as long as any table taken from it.
                            // Null data gives no names, so this loader is then never called.
                            return std::shared_ptr<const Table>(data, &data->tables()[index]);
                        }) {}

// An empty list stands for all columns on both sides. A table read whole covers any request, while
// a request for everything is not covered by a table read in part.
bool QueryableDatabase::covers(const KeptTable& kept, std::span<const std::string> columns) {
    if (kept.columns.empty()) {
        return true;
    }
    return !columns.empty() &&
           std::all_of(columns.begin(), columns.end(),
                       [&](const std::string& column) { return contains(kept.columns, column); });
}

// Gives null for an unknown name or when the loader gives null. In the second case, or if the
// loader throws, the slot is left as it was and the next query naming the table tries again.
const QueryableTable* QueryableDatabase::findTable(std::string_view name,
                                                   std::span<const std::string> columns) const {
    const auto found = std::find_if(
        tableNames_.begin(), tableNames_.end(),
        [&](const std::string& table) { return equalsIgnoringAsciiCase(table, name); });
    if (found == tableNames_.end()) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(found - tableNames_.begin());
    KeptTable& kept = tables_[index];
    if (kept.table && (!byColumns_ || covers(kept, columns))) {
        return kept.table.get();
    }
    // A table read again keeps the columns it had, for the queries that named them.
    std::vector<std::string> wanted;
    // With ID in alwaysRead_, a first query naming NAME reads ID and NAME; a later one naming CITY
    // reads all three. An empty request leaves the list empty, which reads the whole table.
    if (byColumns_ && !columns.empty()) {
        wanted = joined(kept.table ? kept.columns : alwaysRead_, columns);
    }
    std::shared_ptr<const Table> data = loadColumns_(index, wanted);
    if (!data) {
        return nullptr;
    }
    // Earlier calls handed out plain pointers to the old table, so it is set aside here; the
    // assignment below would otherwise destroy it while bound queries may still use it.
    if (kept.table) {
        superseded_.push_back(std::move(kept.table));
    }
    kept = {std::make_unique<const QueryableTable>(std::move(data)), std::move(wanted)};
    return kept.table.get();
}

std::shared_ptr<const QueryableDatabase> makeQueryable(
    const std::shared_ptr<const DecodedDatabase>& data) {
    return std::make_shared<const QueryableDatabase>(data);
}

std::shared_ptr<const QueryableDatabase> makeQueryable(std::vector<std::string> tableNames,
                                                       TableLoader loadTable, Caching caching) {
    return std::make_shared<const QueryableDatabase>(std::move(tableNames), std::move(loadTable),
                                                     caching);
}

std::shared_ptr<const QueryableDatabase> makeQueryableByColumns(
    std::vector<std::string> tableNames, ColumnsLoader loadColumns, Caching caching,
    std::vector<std::string> alwaysRead) {
    return std::make_shared<const QueryableDatabase>(std::move(tableNames), std::move(loadColumns),
                                                     caching, std::move(alwaysRead));
}

}  // namespace orvanta
