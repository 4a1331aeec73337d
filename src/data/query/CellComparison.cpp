/*
 * Decides whether two cells satisfy a condition, keeping "cannot be compared" apart from "unequal"
 * until the last step. Equality and inequality go through cellsEqual, which reads a text as a
 * number when the other side is one. Like works on text instead, so there a number is formatted
 * first.
 */
#include "CellComparison.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace orvanta {
namespace {

std::string textForm(const Cell& cell) {
    return cell.kind == FieldValue::Kind::Number ? formatNumber(cell.number)
                                                 : std::string(cell.folded);
}

}  // namespace

std::optional<double> plainDecimalValue(std::string_view text) {
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts no plus. What remains may not hold
    // another sign, so "+-5" fails.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // from_chars alone would accept "1e5" or "inf" and stop quietly at trailing characters, so the
    // form is checked beforehand: ".5" passes, "5." and "1.2.3" do not.
    const bool wellFormed = !(whole.empty() && fraction.empty()) &&
                            (point == std::string_view::npos || !fraction.empty()) &&
                            std::all_of(whole.begin(), whole.end(), isDigit) &&
                            std::all_of(fraction.begin(), fraction.end(), isDigit);
    double value = 0;
    if (!wellFormed ||
        std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<bool> cellsEqual(const Cell& a, const Cell& b) {
    using Kind = FieldValue::Kind;
    if (a.kind == Kind::Null || b.kind == Kind::Null) {
        return std::nullopt;
    }
    // Two texts compare as texts even if both look like numbers: "7" and "007" differ here, while
    // either equals the number 7.
    if (a.kind == Kind::Text && b.kind == Kind::Text) {
        return a.folded == b.folded;
    }
    const std::optional<double> x = a.kind == Kind::Number ? a.number : plainDecimalValue(a.folded);
    const std::optional<double> y = b.kind == Kind::Number ? b.number : plainDecimalValue(b.folded);
    if (!x || !y || std::isnan(*x) || std::isnan(*y)) {
        return std::nullopt;
    }
    return *x == *y;
}

bool cellMatches(const Cell& value, const LikePattern& pattern) {
    if (value.kind == FieldValue::Kind::Text) {
        return pattern.matches(value.folded);
    }
    return value.kind == FieldValue::Kind::Number && pattern.matches(formatNumber(value.number));
}

bool cellMatchesPattern(const Cell& value, const Cell& pattern) {
    if (value.kind == FieldValue::Kind::Null || pattern.kind == FieldValue::Kind::Null) {
        return false;
    }
    return cellMatches(value, LikePattern::compile(textForm(pattern)));
}

bool cellsSatisfy(Comparison comparison, const Cell& left, const Cell& right) {
    switch (comparison) {
        case Comparison::Equal:
            // The defaults differ so that an undecided pair fails both ways: 7 against "abc" gives
            // false for Equal, and !true, again false, for NotEqual.
            return cellsEqual(left, right).value_or(false);
        case Comparison::NotEqual:
            return !cellsEqual(left, right).value_or(true);
        case Comparison::Like:
            break;
    }
    return cellMatchesPattern(left, right);
}

}  // namespace orvanta
