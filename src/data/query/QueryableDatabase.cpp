#include "QueryableDatabase.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace orvanta {
namespace {

// Row numbers are held in 32 bits throughout the engine.
std::size_t commonRowCount(const Table& table) {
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

}  // namespace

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
      loadTable_(std::move(loadTable)),
      tables_(tableNames_.size()),
      statements_(caching),
      results_(caching) {}

QueryableDatabase::QueryableDatabase(const std::shared_ptr<const DecodedDatabase>& data)
    : QueryableDatabase(data ? namesOf(*data) : std::vector<std::string>{},
                        [data](std::size_t index) {
                            return std::shared_ptr<const Table>(data, &data->tables()[index]);
                        }) {}

const QueryableTable* QueryableDatabase::findTable(std::string_view name) const {
    const auto found = std::find_if(
        tableNames_.begin(), tableNames_.end(),
        [&](const std::string& table) { return equalsIgnoringAsciiCase(table, name); });
    if (found == tableNames_.end()) {
        return nullptr;
    }
    std::unique_ptr<const QueryableTable>& table = tables_[found - tableNames_.begin()];
    if (!table) {
        std::shared_ptr<const Table> data = loadTable_(found - tableNames_.begin());
        if (!data) {
            return nullptr;
        }
        table = std::make_unique<const QueryableTable>(std::move(data));
    }
    return table.get();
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

}  // namespace orvanta
