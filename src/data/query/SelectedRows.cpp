#include "SelectedRows.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "QueryErrors.h"

namespace orvanta {
namespace {

// A counting sort of the positions of `tableRows` by the row each names: a result's rows in
// the order they lie in the table.
std::vector<std::uint32_t> orderedByRow(const std::vector<std::uint32_t>& tableRows,
                                        std::size_t tableRowCount) {
    std::vector<std::uint32_t> starts(tableRowCount + 1, 0);
    for (const std::uint32_t row : tableRows) {
        ++starts[row + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<std::uint32_t> order(tableRows.size());
    for (std::size_t i = 0; i < tableRows.size(); ++i) {
        order[starts[tableRows[i]]++] = static_cast<std::uint32_t>(i);
    }
    return order;
}

}  // namespace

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

const std::vector<std::uint32_t>& SelectedRows::inTableOrder(std::size_t table) const {
    std::vector<std::uint32_t>& order = tableOrders_[table];
    if (order.size() != rows_->size()) {
        std::vector<std::uint32_t> tableRows(rows_->size());
        for (std::size_t row = 0; row < tableRows.size(); ++row) {
            tableRows[row] = rows_->at(row)[table];
        }
        order = orderedByRow(tableRows, tables_[table]->rowCount());
    }
    return order;
}

// A search's rows lie scattered over the table (it is in name order): the numbers are read
// in the order of the table, which reads the column's memory from start to end instead of
// waiting for it at every row, and their texts are written end to end before they are
// handed over, so that the list grows once, not at every row.
TextList SelectedRows::numberTexts(const ColumnData& data, std::size_t table) const {
    std::vector<double> numbers(rows_->size());
    std::vector<bool> nulls(rows_->size());
    for (const std::uint32_t row : inTableOrder(table)) {
        const std::uint32_t tableRow = rows_->at(row)[table];
        nulls[row] = data.isNull(tableRow);
        numbers[row] = nulls[row] ? 0 : data.number(tableRow);
    }
    std::string texts;
    std::vector<std::uint32_t> lengths(numbers.size(), 0);
    for (std::size_t row = 0; row < numbers.size(); ++row) {
        if (!nulls[row]) {
            const std::size_t before = texts.size();
            texts += formatNumber(numbers[row]);
            lengths[row] = static_cast<std::uint32_t>(texts.size() - before);
        }
    }
    TextList list;
    const std::span<char> characters = list.appendUnwritten(lengths);
    std::copy(texts.begin(), texts.end(), characters.begin());
    return list;
}

// A result of one table names its rows in that table already; a join's rows in each of
// its tables are picked out once, for all the columns viewed of that table.
std::shared_ptr<const std::vector<std::uint32_t>> SelectedRows::rowsIn(std::size_t table) const {
    if (rows_->width == 1) {
        return {rows_, &rows_->rowNumbers};
    }
    std::shared_ptr<const std::vector<std::uint32_t>>& picked = tableRows_[table];
    if (!picked) {
        std::vector<std::uint32_t> tableRows(rows_->size());
        for (std::size_t row = 0; row < tableRows.size(); ++row) {
            tableRows[row] = rows_->at(row)[table];
        }
        picked = std::make_shared<const std::vector<std::uint32_t>>(std::move(tableRows));
    }
    return picked;
}

// A text column is viewed, and kept alive with its table, not with the whole database.
TextsView SelectedRows::texts(std::size_t column) const {
    if (column >= columns_.size()) {
        throwNoSuchCell();
    }
    const BoundColumn& selected = columns_[column];
    const std::shared_ptr<const Table>& table = tables_[selected.table]->table();
    const ColumnData& data = table->column(selected.column);
    if (data.type() != ColumnType::Text) {
        return TextsView(numberTexts(data, selected.table));
    }
    return TextsView(std::shared_ptr<const ColumnData>(table, &data), rowsIn(selected.table));
}

}  // namespace orvanta
