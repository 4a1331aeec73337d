#include "FoldedColumn.h"

#include <limits>
#include <new>

#include "TextFolding.h"

namespace orvanta {
namespace {

// Folding keeps most texts as long as they are: room for as many bytes as the column
// holds spares the arena its copies while it grows.
std::size_t textBytes(const ColumnData& column, std::size_t rows) {
    std::size_t bytes = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        bytes += column.text(row).size();
    }
    return bytes;
}

}  // namespace

// A column's texts fit four-byte offsets, but a few characters fold into longer ones: a
// folded form past that is more than the query can be given room for.
FoldedColumn::FoldedColumn(const ColumnData& column, std::size_t rows) {
    ends_.reserve(rows);
    arena_.reserve(textBytes(column, rows));
    for (std::size_t row = 0; row < rows; ++row) {
        if (!column.isNull(row)) {
            appendFoldedText(arena_, column.text(row));
        }
        if (arena_.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw std::bad_alloc();
        }
        ends_.push_back(static_cast<std::uint32_t>(arena_.size()));
    }
}

}  // namespace orvanta
