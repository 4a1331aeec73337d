// The classes of a column of whole numbers close together, found by their place in the
// range: any other column is left to the hashed classes.
#include "data/query/WholeNumberRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "data/ColumnBuilder.h"

namespace orvanta {
namespace {

// The null, when asked for, goes in as one more row after the values, so the row count is then the
// number of values plus one.
ColumnData numbers(const std::vector<double>& values, bool withNull = false) {
    ColumnBuilder column("CDAGENCIA", ColumnType::Number);
    for (const double value : values) {
        column.appendNumber(value);
    }
    if (withNull) {
        column.appendNull();
    }
    return std::move(column).build();
}

TEST(WholeNumberRange, TakesOnlyWholeNumbersCloseTogether) {
    const double inf = std::numeric_limits<double>::infinity();
    // Four values and the null make the 5 rows passed; neither the NaN nor the null keeps the
    // column from being taken.
    EXPECT_TRUE(WholeNumberRange::of(numbers({3, -2, 7, std::nan("")}, true), 5));
    EXPECT_TRUE(WholeNumberRange::of(numbers({}), 0));
    EXPECT_FALSE(WholeNumberRange::of(numbers({1, 2.5}), 2));
    EXPECT_FALSE(WholeNumberRange::of(numbers({1, inf}), 2));
    EXPECT_FALSE(WholeNumberRange::of(numbers({1, 1e18}), 2));
    EXPECT_FALSE(WholeNumberRange::of(numbers({0, 1'000'000}), 2));
    // Size alone is no bar: these two are 500 apart, while 0 and 1'000'000 above are refused for
    // two rows.
    EXPECT_TRUE(WholeNumberRange::of(numbers({-1e15, -1e15 + 500}), 2));
}

TEST(WholeNumberRange, FindsTheClassOfEachNumberGivenAndOfNoOther) {
    std::optional<WholeNumberRange> range = WholeNumberRange::of(numbers({-2, 0, 7}), 3);
    ASSERT_TRUE(range);
    range->add(-2, 1);
    range->add(-0.0, 2);
    range->add(7, 3);
    EXPECT_EQ(range->find(-2), 1u);
    EXPECT_EQ(range->find(0), 2u);  // 0 and -0 are one value
    EXPECT_EQ(range->find(7), 3u);
    // -3 and 8 lie just outside the range and -1 lies inside it without a class. Cutting 0.5 to 0
    // or rounding 6.999 to 7 would wrongly find a class.
    for (const double other :
         {-3.0, -1.0, 0.5, 6.999, 8.0, 1e300, -1e300, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(range->find(other), WholeNumberRange::absent) << other;
    }
}

}  // namespace
}  // namespace orvanta
