/*
 * Turns brand rows into list items: names copied out of the recordset, and a count.
 */
#include "BrandCatalogue.h"

#include "NumberText.h"

namespace orvanta {

TextList readBrandNames(Recordset& recordset) {
    return recordset.FieldTexts("DSMARCA").copy();
}

std::string brandCountItem(std::int32_t brands) {
    return numberWithLeadingBlank(brands) + " Marcas";
}

}  // namespace orvanta
