/*
 * Translates the choices of a search request into what the query needs: a region condition, a
 * column name and a type code.
 */
#include "SearchRequest.h"

namespace orvanta {

// The boxes filter only when exactly one is ticked; both or neither give None.
RegionCondition SearchRequest::regionCondition() const {
    if (ownRegionBox == 1 && otherRegionsBox == 0) {
        return RegionCondition::OwnRegionOnly;
    }
    if (ownRegionBox == 0 && otherRegionsBox == 1) {
        return RegionCondition::OtherRegionsOnly;
    }
    return RegionCondition::None;
}

// The result is joined into the SQL text, so it must stay a fixed name.
std::string_view columnName(SearchColumn column) {
    switch (column) {
        case SearchColumn::Address:
            return "CAL1";
        case SearchColumn::Town:
            return "DSMUNI";
        case SearchColumn::PostalCode:
            return "CDPOSTAL";
        case SearchColumn::AgencyName:
            break;
    }
    return "DSAGENCIA";
}

std::string_view typeCode(AgencyType type) {
    switch (type) {
        case AgencyType::Retail:
            return "MI";
        case AgencyType::Wholesale:
            return "MA";
        case AgencyType::Both:
            return "MM";
        case AgencyType::Any:
            break;
    }
    // Any has no code; plainSearchQuery() leaves the type condition out.
    return "";
}

}  // namespace orvanta
