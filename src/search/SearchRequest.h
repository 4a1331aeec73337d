// The inputs of one search as the window's controls hold them when it runs.
#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// The column that the search text is matched against.
enum class SearchColumn { AgencyName, Address, Town, PostalCode };

// The agency type that a plain search admits; Any admits every type.
enum class AgencyType { Any, Retail, Wholesale, Both };

// Which side of the owning region a plain search admits.
enum class RegionCondition { None, OwnRegionOnly, OtherRegionsOnly };

struct SearchRequest {
    std::string searchText;
    SearchColumn searchColumn = SearchColumn::AgencyName;
    AgencyType agencyType = AgencyType::Any;
    int ownRegionBox = 0;
    int otherRegionsBox = 0;
    int brandIndex = -1;
    std::string brandText;

    // A brand is chosen: the search lists the brand's agencies and ignores the rest.
    bool brandMode() const { return brandIndex >= 1; }
    RegionCondition regionCondition() const;
};

// The Agencias column of a search column ("DSAGENCIA", "CAL1", "DSMUNI", "CDPOSTAL").
std::string_view columnName(SearchColumn column);

// The TPAGENCIA code of a type ("MI", "MA", "MM"); "" for Any.
std::string_view typeCode(AgencyType type);

}  // namespace orvanta
