// The brands of one agency: its code split into the key of MARCAS, and the query that
// lists them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/FieldValue.h"

namespace orvanta {

// The agency code "PREFIX NUMBER" split at its first blank.
struct AgencyKey {
    std::string prefix;
    std::string number;
};

// Nothing when the code holds no blank (an agency without CDSIGLA or CDAGENCIA).
std::optional<AgencyKey> splitAgencyCode(std::string_view code);

// The value of a plain decimal text ("0", "12", "-3", "4.5"), blanks around it allowed;
// nothing for any other text, the empty text included.
std::optional<double> parseDecimal(std::string_view text);

inline constexpr const char* agencyBrandsQuery =
    "SELECT DSMARCA FROM MARCAS WHERE CDSIGLA = ? AND CDAGENCIA = ? ORDER BY DSMARCA";

// The bound values of agencyBrandsQuery; nothing when the agency number is not a number.
std::optional<std::vector<FieldValue>> agencyBrandsParameters(const AgencyKey& key);

}  // namespace orvanta
