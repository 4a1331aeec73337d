// A query's result as the caller reads it: references to table rows, each cell made into a
// FieldValue only when asked for.
#pragma once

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
    std::string_view text(std::size_t row, std::size_t column, std::string& scratch) const override;
    RowsIdentity rowsIdentity() const override { return RowsIdentity(rows_); }

  private:
    // Throws EngineError for a row or column the result does not have.
    std::pair<const ColumnData*, std::uint32_t> cellAt(std::size_t row, std::size_t column) const;
    void fetchAhead(std::size_t row, std::size_t column) const;

    std::shared_ptr<const QueryableDatabase> database_;  // keeps the tables alive
    std::vector<const QueryableTable*> tables_;
    std::vector<BoundColumn> columns_;
    std::vector<std::string> names_;
    std::shared_ptr<const RowList> rows_;
};

}  // namespace orvanta
