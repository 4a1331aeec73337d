// A class for each row in one, two or four bytes, widened as higher classes come.
#include "data/query/RowClasses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace orvanta {
namespace {

TEST(RowClasses, KeepsEveryRowsClassThroughEachWidening) {
    const std::vector<std::uint32_t> highestClasses = {200, 255, 256, 65535, 65536, 5'000'000};
    for (const std::uint32_t highest : highestClasses) {
        const std::size_t rows = 3000;
        RowClasses classes(rows);
        const auto classOf = [&](std::size_t row) {
            return row % 3 == 0 ? 0 : static_cast<std::uint32_t>(row * highest / (rows - 1));
        };
        for (std::size_t row = 0; row < rows; ++row) {
            if (classOf(row) != 0) {
                classes.set(row, classOf(row));
            }
        }
        for (std::size_t row = 0; row < rows; ++row) {
            ASSERT_EQ(classes[row], classOf(row)) << "highest " << highest << ", row " << row;
        }
    }
}

}  // namespace
}  // namespace orvanta
