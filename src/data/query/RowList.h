// The rows of a query result as references into its tables: for each result row, one row
// number per table of the FROM clause.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvanta {

struct RowList {
    std::size_t width = 1;  // tables per result row
    std::vector<std::uint32_t> rowNumbers;

    std::size_t size() const { return rowNumbers.size() / width; }
    const std::uint32_t* at(std::size_t resultRow) const {
        return rowNumbers.data() + resultRow * width;
    }
};

}  // namespace orvanta
