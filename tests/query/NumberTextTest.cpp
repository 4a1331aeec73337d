// A number's text as queries match it and results show it: a whole number in plain
// digits, any other in the shortest form that reads back as the same double.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/FieldValue.h"

namespace orvanta {
namespace {

// The fixed form of the double itself, the reference for whole numbers.
std::string fixedForm(double value) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    const std::string text(buffer, result.ptr);
    return text == "-0" ? "0" : text;
}

TEST(NumberText, WholeNumbersReadAsTheirFixedFormAndOthersInTheShortestForm) {
    const std::vector<double> whole = {0,
                                       -0.0,
                                       1,
                                       -1,
                                       7,
                                       123456,
                                       -98765,
                                       1e16,
                                       -1e16,
                                       9007199254740993.0,
                                       99999999999999984.0,
                                       -99999999999999984.0,
                                       4294967296.0,
                                       1e15 + 1};
    for (const double value : whole) {
        EXPECT_EQ(formatNumber(value), fixedForm(value)) << value;
    }
    EXPECT_EQ(formatNumber(-0.0), "0");
    EXPECT_EQ(formatNumber(12.0), "12");
    EXPECT_EQ(formatNumber(0.5), "0.5");
    EXPECT_EQ(formatNumber(-2.25), "-2.25");
    EXPECT_EQ(formatNumber(1e17), "1e+17");
    EXPECT_EQ(formatNumber(1e20), "1e+20");
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(formatNumber(std::nan("")), "nan");
}

}  // namespace
}  // namespace orvanta
