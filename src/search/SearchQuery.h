// The two queries of a search: a pattern match on one column under the type and region
// filters, or the agencies that sell one brand. Whatever the user typed or chose travels
// as a bound parameter, never inside the query text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "SearchRequest.h"
#include "data/FieldValue.h"

namespace orvanta {

struct Query {
    std::string text;
    std::vector<FieldValue> parameters;
};

// The query of a search with the text that describes it afterwards.
struct PreparedSearch {
    Query query;
    // The search text in NFC after accent folding, or "Marca: " and the brand in brand
    // mode.
    std::string effectiveText;
};

// `effectiveText` enters the pattern unescaped: pattern characters typed by the user
// keep their meaning.
Query plainSearchQuery(const SearchRequest& request, std::string_view effectiveText);
Query brandSearchQuery(std::string_view brandText);

// Puts the text in NFC, folds it (unless searching by town, where accents tell towns
// apart) and builds the query of the request's mode.
PreparedSearch prepareSearch(const SearchRequest& request);

}  // namespace orvanta
