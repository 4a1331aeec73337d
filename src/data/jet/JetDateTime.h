// Jet stores a date and time as a double: whole days since 1899-12-30, and the time of
// day as the fraction, which counts forward from midnight even before 1899-12-30.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace orvanta::jet {

// The text of a date and time, held in place: a table may hold one in every row.
struct JetDateTimeText {
    std::array<char, 19> chars;

    std::string_view view() const { return {chars.data(), chars.size()}; }
    bool operator==(std::string_view text) const { return view() == text; }
};

// "YYYY-MM-DD HH:MM:SS", rounded to the second; nothing for a value outside the years
// 100 to 9999 that Jet accepts, which only a damaged file holds.
std::optional<JetDateTimeText> formatJetDateTime(double serial);

}  // namespace orvanta::jet
