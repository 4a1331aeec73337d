/*
 * Reads brand names from an open recordset and words their count.
 */
#include "BrandCatalogue.h"

#include "NumberText.h"

namespace orvanta {

TextList readBrandNames(Recordset& recordset) {
    TextList names;
    std::string scratch;
    // Rewinds first, so the list does not depend on where the cursor stood.
    recordset.MoveFirst();
    while (!recordset.Eof()) {
        names.push_back(recordset.FieldText("DSMARCA", scratch));
        recordset.MoveNext();
    }
    return names;
}

std::string brandCountItem(std::int32_t brands) {
    return numberWithLeadingBlank(brands) + " Marcas";
}

}  // namespace orvanta
