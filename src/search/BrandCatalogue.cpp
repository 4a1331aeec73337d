#include "BrandCatalogue.h"

#include "NumberText.h"

namespace orvanta {

TextList readBrandNames(Recordset& recordset) {
    TextList names;
    recordset.MoveFirst();
    while (!recordset.Eof()) {
        names.push_back(recordset.Fields("DSMARCA").Value.toText());
        recordset.MoveNext();
    }
    return names;
}

std::string brandCountItem(std::int32_t brands) {
    return numberWithLeadingBlank(brands) + " Marcas";
}

}  // namespace orvanta
