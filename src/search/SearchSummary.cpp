/*
 * Words a search as two Spanish lines, one for the criterion and one for the agency types.
 * describeSearch tells a brand search by the prefix of the effective text; otherwise it joins
 * fixed phrases picked by the request's column, type and region condition. It keeps no state
 * between calls.
 */
#include "SearchSummary.h"

#include <string>

#include "SearchRequest.h"
#include "TextCharacters.h"

namespace orvanta {
namespace {

std::string_view columnPhrase(SearchColumn column) {
    switch (column) {
        case SearchColumn::Address:
            return "por dirección";
        case SearchColumn::Town:
            return "por localidad";
        case SearchColumn::PostalCode:
            return "por código postal";
        case SearchColumn::AgencyName:
            break;
    }
    return "por nombre de agencia";
}

std::string_view typeWord(AgencyType type) {
    switch (type) {
        case AgencyType::Retail:
            return "Minoristas";
        case AgencyType::Wholesale:
            return "Mayoristas";
        case AgencyType::Both:
            return "Mayoristas/Minoristas";
        case AgencyType::Any:
            break;
    }
    return "Todas";
}

// Each suffix brings its own leading blank, so the line without a region condition ends cleanly
// after the type.
std::string_view regionSuffix(RegionCondition condition) {
    switch (condition) {
        case RegionCondition::OwnRegionOnly:
            return " con Sede Social en la Comunidad de Valdoria";
        case RegionCondition::OtherRegionsOnly:
            return " con Sede Social en otras Comunidades";
        case RegionCondition::None:
            break;
    }
    return "";
}

std::string criterionLineOf(SearchColumn column, std::string_view effectiveText) {
    std::string line = "Criterio de búsqueda: ";
    // No column is named for an empty text, whichever one was selected.
    if (effectiveText.empty()) {
        return line + "TODOS";
    }
    // "garcIa" by agency name gives "Criterio de búsqueda: GARCIA (por nombre de agencia)".
    return line + toCapitals(effectiveText) + " (" + std::string(columnPhrase(column)) + ")";
}

std::string typesLineOf(const SearchRequest& request) {
    return "Tipos de agencias: " + std::string(typeWord(request.agencyType)) +
           std::string(regionSuffix(request.regionCondition()));
}

}  // namespace

SearchSummary describeSearch(const SearchRequest& request, std::string_view effectiveText) {
    if (effectiveText.starts_with("Marca:")) {
        // The brand query filters by neither type nor region, so this types line is fixed.
        return {"Búsqueda por Marca: " + request.brandText, "Tipos de agencias: Todas"};
    }
    return {criterionLineOf(request.searchColumn, effectiveText), typesLineOf(request)};
}

}  // namespace orvanta
