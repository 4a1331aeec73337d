// The two lines that describe the last search; every printed page header carries them.
#pragma once

#include <string>
#include <string_view>

namespace orvanta {

struct SearchRequest;

struct SearchSummary {
    std::string criterionLine;
    std::string typesLine;
};

// The two lines after a search with `request` whose text ended as `effectiveText`.
// A text that begins with "Marca:" describes a brand search, naming `request.brandText`.
SearchSummary describeSearch(const SearchRequest& request, std::string_view effectiveText);

}  // namespace orvanta
