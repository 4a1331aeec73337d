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

}  // namespace

QueryableTable::QueryableTable(const Table& table) : table_(&table), rows_(commonRowCount(table)) {
    columns_.reserve(table.columnCount());
    for (std::size_t c = 0; c < table.columnCount(); ++c) {
        columns_.emplace_back(table.column(c), rows_);
    }
}

QueryableDatabase::QueryableDatabase(std::shared_ptr<const DecodedDatabase> data)
    : data_(data ? std::move(data) : std::make_shared<const DecodedDatabase>()) {
    tables_.reserve(data_->tables().size());
    for (const Table& table : data_->tables()) {
        tables_.emplace_back(table);
    }
}

const QueryableTable* QueryableDatabase::findTable(std::string_view name) const {
    const auto found = std::find_if(
        tables_.begin(), tables_.end(),
        [&](const QueryableTable& table) { return equalsIgnoringAsciiCase(table.name(), name); });
    return found == tables_.end() ? nullptr : &*found;
}

std::shared_ptr<const QueryableDatabase> makeQueryable(
    std::shared_ptr<const DecodedDatabase> data) {
    return std::make_shared<const QueryableDatabase>(std::move(data));
}

}  // namespace orvanta
