#include "FoldedColumn.h"

#include "TextFolding.h"

namespace orvanta {

FoldedColumn::FoldedColumn(const ColumnData& column, std::size_t rows) {
    ends_.reserve(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        if (!column.isNull(row)) {
            appendFoldedText(arena_, column.text(row));
        }
        ends_.push_back(arena_.size());
    }
}

}  // namespace orvanta
