// A query's result as the caller reads it: references to table rows, each cell made into a
// FieldValue only when asked for.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BoundQuery.h"
#include "QueryEngine.h"
#include "RowList.h"

namespace orvanta {

class SelectedRows : public QueryResult {
  public:
    SelectedRows(std::shared_ptr<const QueryableDatabase> database, const BoundQuery& query,
                 std::shared_ptr<const RowList> rows);

    std::size_t rowCount() const override { return rows_->size(); }
    int columnIndex(std::string_view bareName) const override;
    const std::vector<std::string>& columnNames() const override { return names_; }
    // Throws EngineError for a row or column the result does not have.
    FieldValue value(std::size_t row, std::size_t column) const override;
    TextsView texts(std::size_t column) const override;
    RowsIdentity rowsIdentity() const override { return RowsIdentity(rows_); }

  private:
    // Throws EngineError for a row or column the result does not have.
    std::pair<const ColumnData*, std::uint32_t> cellAt(std::size_t row, std::size_t column) const;
    // The result's rows ordered by their row in the table at FROM position `table`, made
    // once for all the columns read of that table.
    const std::vector<std::uint32_t>& inTableOrder(std::size_t table) const;
    TextList numberTexts(const ColumnData& data, std::size_t table) const;
    // The table's row of every result row, in the result's order.
    std::shared_ptr<const std::vector<std::uint32_t>> rowsIn(std::size_t table) const;

    std::shared_ptr<const QueryableDatabase> database_;  // keeps the tables alive
    std::vector<const QueryableTable*> tables_;
    std::vector<BoundColumn> columns_;
    std::vector<std::string> names_;
    std::shared_ptr<const RowList> rows_;
    mutable std::array<std::vector<std::uint32_t>, maxTablesInFrom> tableOrders_;
    mutable std::array<std::shared_ptr<const std::vector<std::uint32_t>>, maxTablesInFrom>
        tableRows_;
};

}  // namespace orvanta
