/*
 * Decides whether a column's numbers suit an array indexed by value minus the lowest value, and
 * computes that index. One pass finds the lowest and highest, giving up at the first value that is
 * not an exact whole number; the width is then weighed against the row count.
 */
#include "WholeNumberRange.h"

#include <algorithm>
#include <cmath>

namespace orvanta {
namespace {

// Whole numbers up to 2^53 are exact doubles, and so are their differences.
constexpr double kLargestExact = 9007199254740992.0;

// Infinities fail the bound.
bool isExactWhole(double value) {
    return std::fabs(value) <= kLargestExact && value == std::trunc(value);
}

// A range this much wider than the column's rows would cost more than hashing them.
constexpr std::size_t kMostNumbersPerRow = 2;
constexpr std::size_t kSmallRange = 1024;

}  // namespace

std::optional<WholeNumberRange> WholeNumberRange::of(const ColumnData& column, std::size_t rows) {
    double lowest = 0;
    // Highest below lowest means no value seen yet; a column without values ends with count 0, an
    // empty range.
    double highest = -1;
    for (std::size_t row = 0; row < rows; ++row) {
        if (column.isNull(row) || std::isnan(column.number(row))) {
            continue;
        }
        const double value = column.number(row);
        if (!isExactWhole(value)) {
            return std::nullopt;
        }
        if (highest < lowest) {
            lowest = highest = value;
        }
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    const double count = highest - lowest + 1;
    // For 100 rows the limit is 1224: values 1 to 1224 pass, 1 to 1225 do not.
    if (count > static_cast<double>(rows * kMostNumbersPerRow + kSmallRange)) {
        return std::nullopt;
    }
    return WholeNumberRange(lowest, static_cast<std::size_t>(count));
}

std::optional<std::size_t> WholeNumberRange::offsetOf(double value) const {
    if (!isExactWhole(value)) {
        return std::nullopt;
    }
    const double offset = value - first_;
    // Checked as a double, before the cast, because a negative offset has no valid std::size_t.
    if (!(offset >= 0 && offset < static_cast<double>(classes_.size()))) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(offset);
}

}  // namespace orvanta
