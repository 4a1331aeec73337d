// The brand names the window lists: every brand of the directory in the brand selector,
// and one agency's brands in the selected-agency panel.
#pragma once

#include <cstdint>
#include <string>

#include "data/DatabaseEngine.h"
#include "data/TextList.h"

namespace orvanta {

inline constexpr const char* brandCatalogueQuery =
    "SELECT DISTINCT DSMARCA FROM MARCAS ORDER BY DSMARCA";

// Item 0 of the brand selector: no brand chosen.
inline constexpr const char* allBrandsItem = "Todas las Marcas";

// DSMARCA of every row from the first to the end; a null brand gives an empty name, not
// a skipped one.
TextList readBrandNames(Recordset& recordset);

// The first item of an agency's brand list when it sells more than one: " 3 Marcas".
std::string brandCountItem(std::int32_t brands);

}  // namespace orvanta
