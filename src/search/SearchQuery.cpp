/*
 * Turns a SearchRequest into query text with its bound values, plus the text that later describes
 * the search. prepareSearch normalises and folds the typed text, then returns the brand query or
 * the plain one by the request's mode. Both select the same twelve columns in the same order, so
 * rows of either can be read alike.
 */
#include "SearchQuery.h"

#include "AccentFolding.h"
#include "data/text/TextNormalisation.h"

namespace orvanta {
namespace {

// The DirectoryRecord columns, in their order, as both queries select them.
constexpr const char* plainColumns =
    "DSTPAGENCI, DSAGENCIA, CDSUCUR, CDAGENCIA, CDSIGLA, CAL1, TELEFONO, FAX, CDPOSTAL, DSMUNI, "
    "PAGINA_WEB, IT_AGENCIA";
// MARCAS has its own CDSIGLA and CDAGENCIA, so the join has to say which table it means.
constexpr const char* qualifiedColumns =
    "Agencias.DSTPAGENCI, Agencias.DSAGENCIA, Agencias.CDSUCUR, Agencias.CDAGENCIA, "
    "Agencias.CDSIGLA, Agencias.CAL1, Agencias.TELEFONO, Agencias.FAX, Agencias.CDPOSTAL, "
    "Agencias.DSMUNI, Agencias.PAGINA_WEB, Agencias.IT_AGENCIA";

std::string regionClause(RegionCondition condition) {
    switch (condition) {
        case RegionCondition::OwnRegionOnly:
            return " AND CDSIGLA = 'RUDAX'";
        case RegionCondition::OtherRegionsOnly:
            return " AND CDSIGLA <> 'RUDAX'";
        case RegionCondition::None:
            break;
    }
    return "";
}

}  // namespace

Query plainSearchQuery(const SearchRequest& request, std::string_view effectiveText) {
    Query query;
    query.text = std::string("SELECT ") + plainColumns + " FROM Agencias WHERE " +
                 std::string(columnName(request.searchColumn)) + " Like ?";
    // Wildcards on both sides match the text anywhere in the column: "garcía" by agency name is
    // folded to "garcIa" and bound as "*garcIa*".
    query.parameters.push_back(FieldValue::text("*" + std::string(effectiveText) + "*"));
    if (request.agencyType != AgencyType::Any) {
        query.text += " AND TPAGENCIA = ?";
        // Values are pushed in the order of the question marks: the pattern first, then the type.
        query.parameters.push_back(FieldValue::text(std::string(typeCode(request.agencyType))));
    }
    query.text += regionClause(request.regionCondition());
    query.text += " AND IT_REGVOL = 'S' ORDER BY DSAGENCIA, CDSUCUR";
    return query;
}

Query brandSearchQuery(std::string_view brandText) {
    return {std::string("SELECT ") + qualifiedColumns +
                " FROM Agencias, MARCAS WHERE MARCAS.DSMARCA = ?"
                " AND MARCAS.CDAGENCIA = Agencias.CDAGENCIA AND Agencias.CDSIGLA = MARCAS.CDSIGLA"
                " AND Agencias.IT_REGVOL = 'S' ORDER BY Agencias.DSAGENCIA, Agencias.CDSUCUR",
            {FieldValue::text(std::string(brandText))}};
}

PreparedSearch prepareSearch(const SearchRequest& request) {
    // Before the vowels are folded: a vowel pasted with its accent apart is folded too.
    const std::string composed = toNfc(request.searchText);
    const std::string folded =
        request.searchColumn == SearchColumn::Town ? composed : foldAccentedVowels(composed);
    // Brand mode binds the brand as chosen, neither composed nor folded; describeSearch recognises
    // the "Marca:" prefix.
    if (request.brandMode()) {
        return {brandSearchQuery(request.brandText), "Marca: " + request.brandText};
    }
    return {plainSearchQuery(request, folded), folded};
}

}  // namespace orvanta
