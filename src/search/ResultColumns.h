// Read access to the ten row-aligned result columns, wherever the window keeps them.
#pragma once

#include <cstddef>
#include <string>

namespace orvanta {

class ResultColumns {
  public:
    virtual ~ResultColumns() = default;
    // Entries in column 1, the visible list of agency names.
    virtual std::size_t rowCount() const = 0;
    // Entry `row` of column `column` (1 to 10); "" when that column holds no such row.
    virtual std::string entry(int column, std::size_t row) const = 0;
};

}  // namespace orvanta
