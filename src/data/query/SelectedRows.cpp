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

FieldValue SelectedRows::value(std::size_t row, std::size_t column) const {
    if (row >= rows_->size() || column >= columns_.size()) {
        throwNoSuchCell();
    }
    const BoundColumn& selected = columns_[column];
    return tables_[selected.table]
        ->column(selected.column)
        .data()
        .value(rows_->at(row)[selected.table]);
}

}  // namespace orvanta
