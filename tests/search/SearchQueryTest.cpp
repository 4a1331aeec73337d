/*
 * Checks what prepareSearch makes of a search request: the query text, the values bound to it and
 * the effective text that describeSearch later puts into words. Typed text becomes a pattern
 * between asterisks, while a chosen brand takes another path and is bound as it stands. Accents
 * are folded or kept according to the column searched, and the tests compare both the bound
 * pattern and the effective text.
 */
#include <gtest/gtest.h>

#include "search/SearchQuery.h"
#include "search/SearchSummary.h"

namespace orvanta {
namespace {

// What the user typed or chose must reach the engine as a parameter, never as query text.
TEST(SearchQueryTest, TypedTextTravelsOnlyAsTheBoundPattern) {
    SearchRequest request;
    request.searchText = "O'Neill \" AND 1=1 --";
    request.agencyType = AgencyType::Retail;
    const PreparedSearch search = prepareSearch(request);
    EXPECT_EQ(search.query.text.find("Neill"), std::string::npos);
    ASSERT_EQ(search.query.parameters.size(), 2u);
    // The pattern is bound first and the agency type second, as its code; quotes of both kinds
    // pass through undoubled.
    EXPECT_EQ(search.query.parameters[0], FieldValue::text("*O'Neill \" AND 1=1 --*"));
    EXPECT_EQ(search.query.parameters[1], FieldValue::text("MI"));
}

// Just the outer asterisks are added, so a * or ? that the user types keeps its meaning in the
// pattern.
TEST(SearchQueryTest, PatternCharactersEnterThePatternUnescaped) {
    SearchRequest request;
    request.searchText = "a*b?[c#";
    EXPECT_EQ(prepareSearch(request).query.parameters.at(0), FieldValue::text("*a*b?[c#*"));
}

TEST(SearchQueryTest, BrandModeBindsTheBrandAndIgnoresTextTypeAndRegion) {
    SearchRequest request;
    request.searchText = "garcía";
    request.agencyType = AgencyType::Wholesale;
    request.ownRegionBox = 1;
    request.brandIndex = 2;
    request.brandText = "Sol \"y\" Mar's";
    const PreparedSearch search = prepareSearch(request);
    // One parameter in all, without asterisks: neither the typed text nor the type adds another.
    EXPECT_EQ(search.query.parameters,
              std::vector<FieldValue>{FieldValue::text("Sol \"y\" Mar's")});
    EXPECT_EQ(search.query.text.find("Mar"), std::string::npos);
    EXPECT_EQ(search.effectiveText, "Marca: Sol \"y\" Mar's");
}

TEST(SearchQueryTest, FoldsUnlessSearchingByTown) {
    SearchRequest request;
    request.searchText = "Cáceres";
    // The fold turns á into a capital A and leaves the other letters' case alone.
    EXPECT_EQ(prepareSearch(request).effectiveText, "CAceres");
    request.searchColumn = SearchColumn::Town;
    EXPECT_EQ(prepareSearch(request).effectiveText, "Cáceres");
    EXPECT_EQ(prepareSearch(request).query.parameters.at(0), FieldValue::text("*Cáceres*"));
}

TEST(SearchQueryTest, PutsTheTextInNfcBeforeFoldingIt) {
    SearchRequest request;
    // The a and its combining accent must first become one á for the fold to give A; N and its
    // tilde become Ñ, which the fold keeps.
    request.searchText = "Ca\u0301ceres N\u0303u";
    EXPECT_EQ(prepareSearch(request).effectiveText, "CAceres Ñu");
    request.searchColumn = SearchColumn::Town;
    const PreparedSearch search = prepareSearch(request);
    EXPECT_EQ(search.effectiveText, "Cáceres Ñu");
    EXPECT_EQ(search.query.parameters.at(0), FieldValue::text("*Cáceres Ñu*"));
    EXPECT_EQ(describeSearch(request, search.effectiveText).criterionLine,
              "Criterio de búsqueda: CÁCERES ÑU (por localidad)");
}

TEST(SearchQueryTest, IndexMinusOneAndZeroAreBothPlainMode) {
    SearchRequest request;
    request.searchText = "x";
    for (int index : {-1, 0}) {
        request.brandIndex = index;
        EXPECT_EQ(prepareSearch(request).effectiveText, "x");
    }
}

}  // namespace
}  // namespace orvanta
