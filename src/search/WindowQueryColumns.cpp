#include "WindowQueryColumns.h"

#include <algorithm>

#include "AgencyBrands.h"
#include "BrandCatalogue.h"
#include "SearchQuery.h"
#include "data/query/QueryEngine.h"

namespace orvanta {
namespace {

// A query of every shape the window runs: a plain search by each column, with the type
// filter and a region filter, a brand search, and the brand queries. Taken from the query
// builders themselves, so that a column a query comes to name is decoded with the rest.
std::vector<std::string> windowQueryTexts() {
    std::vector<std::string> texts = {brandSearchQuery("").text, brandCatalogueQuery,
                                      agencyBrandsQuery};
    for (const SearchColumn column : {SearchColumn::AgencyName, SearchColumn::Address,
                                      SearchColumn::Town, SearchColumn::PostalCode}) {
        SearchRequest request;
        request.searchColumn = column;
        request.agencyType = AgencyType::Retail;
        request.ownRegionBox = 1;
        texts.push_back(plainSearchQuery(request, "").text);
    }
    return texts;
}

}  // namespace

std::vector<std::string> columnsOfWindowQueries() {
    std::vector<std::string> columns;
    for (const std::string& text : windowQueryTexts()) {
        for (std::string& column : columnsNamedBy(text)) {
            if (std::find(columns.begin(), columns.end(), column) == columns.end()) {
                columns.push_back(std::move(column));
            }
        }
    }
    return columns;
}

}  // namespace orvanta
