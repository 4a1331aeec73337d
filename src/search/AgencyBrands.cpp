/*
 * Turns an agency code into the two values bound to the brands query: the split gives prefix and
 * number as text, and the number must then parse as a decimal.
 */
#include "AgencyBrands.h"

#include <charconv>

namespace orvanta {

std::optional<AgencyKey> splitAgencyCode(std::string_view code) {
    const auto blank = code.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    // Later blanks stay in the number: "AB  12" gives "AB" and " 12", which parseDecimal trims.
    return AgencyKey{std::string(code.substr(0, blank)), std::string(code.substr(blank + 1))};
}

std::optional<double> parseDecimal(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The whole text must be consumed: "12a" stops at the "a", and "1e3" at the "e" because the
    // format is fixed.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::vector<FieldValue>> agencyBrandsParameters(const AgencyKey& key) {
    const auto number = parseDecimal(key.number);
    if (!number) {
        return std::nullopt;
    }
    return std::vector<FieldValue>{FieldValue::text(key.prefix), FieldValue::number(*number)};
}

}  // namespace orvanta
