// Jet stores a date and time as a double: whole days since 1899-12-30, and the time of
// day as the fraction, which counts forward from midnight even before 1899-12-30.
#pragma once

#include <optional>
#include <string>

namespace orvanta::jet {

// "YYYY-MM-DD HH:MM:SS", rounded to the second; nothing for a value outside the years
// 100 to 9999 that Jet accepts, which only a damaged file holds.
std::optional<std::string> formatJetDateTime(double serial);

}  // namespace orvanta::jet
