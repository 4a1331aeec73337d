// A text column's values in folded form (TextFolding.h), made once per column and read by
// every query that compares or matches on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/Table.h"

namespace orvanta {

class FoldedColumn {
  public:
    FoldedColumn(const ColumnData& column, std::size_t rows);

    std::string_view text(std::size_t row) const {
        const std::size_t begin = row == 0 ? 0 : ends_[row - 1];
        return std::string_view(arena_).substr(begin, ends_[row] - begin);
    }

  private:
    std::string arena_;
    // Four bytes a row: a table's column holds fewer texts than that (see the constructor).
    std::vector<std::uint32_t> ends_;
};

}  // namespace orvanta
