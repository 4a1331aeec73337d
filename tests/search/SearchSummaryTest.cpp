/*
 * Checks the two lines that tell the user what was searched for and among which agencies. Each
 * case holds a request and the lines expected of it; the one test body passes the request through
 * prepareSearch and hands the resulting effective text to describeSearch. The cases therefore
 * cover the two functions together, folding and the brand prefix included.
 */
#include <gtest/gtest.h>

#include "search/SearchQuery.h"
#include "search/SearchSummary.h"

namespace orvanta {
namespace {

struct SummaryCase {
    const char* name;
    SearchRequest request;
    const char* criterionLine;
    const char* typesLine;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SummaryCase; a failing case is then reported by its name.
void PrintTo(const SummaryCase& c, std::ostream* out) {
    *out << c.name;
}

// The defaults stand for a window nobody has touched: any type, both region boxes set and the
// brand selector on its first entry. A case spells out just the arguments up to the last one it
// changes.
SearchRequest request(std::string text, SearchColumn column = SearchColumn::AgencyName,
                      AgencyType type = AgencyType::Any, int own = 1, int other = 1,
                      int brandIndex = 0, std::string brandText = "Todas las Marcas") {
    // The values fill SearchRequest in the order its members are declared, so reordering those
    // members would break this line or silently swap the two boxes.
    return {std::move(text), column, type, own, other, brandIndex, std::move(brandText)};
}

class SearchSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

// The summary of what prepareSearch leaves, as the search writes it in its last step.
TEST_P(SearchSummaryTest, DescribesTheSearch) {
    const SearchRequest& r = GetParam().request;
    // The request goes in beside the effective text because the column, type, boxes and brand name
    // are read from it.
    const SearchSummary summary = describeSearch(r, prepareSearch(r).effectiveText);
    EXPECT_EQ(summary.criterionLine, GetParam().criterionLine);
    EXPECT_EQ(summary.typesLine, GetParam().typesLine);
}

// Both boxes set or both clear add no region to the types line; one alone does. By name, "cáceres"
// is folded and then put in capitals as CACERES, while by town it stays CÁCERES. An effective text
// starting with "Marca:" selects the brand line, even when typed: "Marca: x" with the selector at
// 0 shows the selector's text, not x, and the retail filter drops out of the types line. The
// prefix is matched with its case and its colon, so "marca: x" and "Marca" remain ordinary
// searches.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, SearchSummaryTest,
    ::testing::Values(
        SummaryCase{"start-up", request(""), "Criterio de búsqueda: TODOS",
                    "Tipos de agencias: Todas"},
        SummaryCase{"folded by name", request("cáceres"),
                    "Criterio de búsqueda: CACERES (por nombre de agencia)",
                    "Tipos de agencias: Todas"},
        SummaryCase{"kept by town", request("cáceres", SearchColumn::Town),
                    "Criterio de búsqueda: CÁCERES (por localidad)", "Tipos de agencias: Todas"},
        SummaryCase{"address and ñ", request("peña", SearchColumn::Address),
                    "Criterio de búsqueda: PEÑA (por dirección)", "Tipos de agencias: Todas"},
        SummaryCase{"postal code, wholesale, own region",
                    request("06", SearchColumn::PostalCode, AgencyType::Wholesale, 1, 0),
                    "Criterio de búsqueda: 06 (por código postal)",
                    "Tipos de agencias: Mayoristas con Sede Social en la Comunidad de Valdoria"},
        SummaryCase{"other regions only",
                    request("", SearchColumn::AgencyName, AgencyType::Any, 0, 1),
                    "Criterio de búsqueda: TODOS",
                    "Tipos de agencias: Todas con Sede Social en otras Comunidades"},
        SummaryCase{"retail", request("", SearchColumn::AgencyName, AgencyType::Retail),
                    "Criterio de búsqueda: TODOS", "Tipos de agencias: Minoristas"},
        SummaryCase{"both types, both boxes clear",
                    request("", SearchColumn::AgencyName, AgencyType::Both, 0, 0),
                    "Criterio de búsqueda: TODOS", "Tipos de agencias: Mayoristas/Minoristas"},
        SummaryCase{
            "brand overrides filters",
            request("texto", SearchColumn::Town, AgencyType::Retail, 1, 0, 3, "Viajes O'Hara"),
            "Búsqueda por Marca: Viajes O'Hara", "Tipos de agencias: Todas"},
        SummaryCase{
            "brand keeps its case",
            request("", SearchColumn::AgencyName, AgencyType::Any, 1, 1, 1, "iberia express"),
            "Búsqueda por Marca: iberia express", "Tipos de agencias: Todas"},
        SummaryCase{"typed Marca: names the selector",
                    request("Marca: x", SearchColumn::AgencyName, AgencyType::Retail, 1, 0),
                    "Búsqueda por Marca: Todas las Marcas", "Tipos de agencias: Todas"},
        SummaryCase{"small m is no override", request("marca: x"),
                    "Criterio de búsqueda: MARCA: X (por nombre de agencia)",
                    "Tipos de agencias: Todas"},
        SummaryCase{"shorter than Marca:", request("Marca"),
                    "Criterio de búsqueda: MARCA (por nombre de agencia)",
                    "Tipos de agencias: Todas"}));

}  // namespace
}  // namespace orvanta
