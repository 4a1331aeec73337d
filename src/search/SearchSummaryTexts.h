// How a search describes itself for the printed page header.
#pragma once

#include <string_view>

#include "SearchRequest.h"
#include "SearchSummary.h"

namespace orvanta {

// The two lines after a search with `request` whose text ended as `effectiveText`.
// A text that begins with "Marca:" describes a brand search, naming `request.brandText`.
SearchSummary describeSearch(const SearchRequest& request, std::string_view effectiveText);

}  // namespace orvanta
