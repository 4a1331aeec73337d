// The classes of a number column whose values are all whole and close together (agency
// codes from 1 to the number of agencies): one class for each number of their range,
// found by a subtraction, in four bytes a number instead of a hashed slot and a kept value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/Table.h"

namespace orvanta {

class WholeNumberRange {
  public:
    static constexpr std::uint32_t absent = 0;

    // The range of the first `rows` rows of `column`, nulls and NaNs aside; nothing when a
    // value is not whole or the range is much wider than the rows are many.
    static std::optional<WholeNumberRange> of(const ColumnData& column, std::size_t rows);

    // The class of `value`, not a NaN; absent if none was given.
    std::uint32_t find(double value) const {
        const std::optional<std::size_t> at = offsetOf(value);
        return at ? classes_[*at] : absent;
    }
    // Gives `value`, one of the range's, its class.
    void add(double value, std::uint32_t classId) { classes_[*offsetOf(value)] = classId; }

  private:
    WholeNumberRange(double first, std::size_t count) : first_(first), classes_(count, absent) {}
    std::optional<std::size_t> offsetOf(double value) const;

    double first_;
    std::vector<std::uint32_t> classes_;
};

}  // namespace orvanta
