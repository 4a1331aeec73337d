#include "SelectedRows.h"

#include <utility>

#include "QueryErrors.h"

namespace orvanta {

SelectedRows::SelectedRows(std::shared_ptr<const QueryableDatabase> database,
                           const BoundQuery& query, std::shared_ptr<const RowList> rows)
    : database_(std::move(database)),
      tables_(query.tables),
      columns_(query.selected),
      names_(query.selectedNames),
      rows_(std::move(rows)) {}

int SelectedRows::columnIndex(std::string_view bareName) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (equalsIgnoringAsciiCase(names_[i], bareName)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::pair<const ColumnData*, std::uint32_t> SelectedRows::cellAt(std::size_t row,
                                                                 std::size_t column) const {
    if (row >= rows_->size() || column >= columns_.size()) {
        throwNoSuchCell();
    }
    const BoundColumn& selected = columns_[column];
    return {&tables_[selected.table]->column(selected.column).data(),
            rows_->at(row)[selected.table]};
}

FieldValue SelectedRows::value(std::size_t row, std::size_t column) const {
    const auto [data, tableRow] = cellAt(row, column);
    return data->value(tableRow);
}

// Readers walk a result row after row, and the rows lie scattered over the table (a search
// is in name order): asking the memory for a text some rows ahead has it in the caches by
// the time it is read.
void SelectedRows::fetchAhead(std::size_t row, std::size_t column) const {
    constexpr std::size_t rowsAhead = 8;
    if (row + rowsAhead >= rows_->size()) {
        return;
    }
    const BoundColumn& selected = columns_[column];
    const ColumnData& data = tables_[selected.table]->column(selected.column).data();
    if (data.type() == ColumnType::Text) {
        __builtin_prefetch(data.text(rows_->at(row + rowsAhead)[selected.table]).data());
    }
}

std::string_view SelectedRows::text(std::size_t row, std::size_t column,
                                    std::string& scratch) const {
    const auto [data, tableRow] = cellAt(row, column);
    fetchAhead(row, column);
    if (data->isNull(tableRow)) {
        return {};
    }
    if (data->type() == ColumnType::Text) {
        return data->text(tableRow);
    }
    scratch = formatNumber(data->number(tableRow));
    return scratch;
}

}  // namespace orvanta
