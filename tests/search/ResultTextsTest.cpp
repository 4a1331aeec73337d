/*
 * Pins the exact wording and spacing of two result texts: the count caption, with its singular
 * form for 1, and the brand item with its leading blank.
 */
#include <gtest/gtest.h>

#include "search/BrandCatalogue.h"
#include "search/ResultTable.h"

namespace orvanta {
namespace {

TEST(ResultTextsTest, CountCaptionHasOneBlankEachSideOfTheNumber) {
    EXPECT_EQ(countCaption(1), "Encontrada 1 agencia.");
    EXPECT_EQ(countCaption(2), "Encontradas 2 agencias.");
    EXPECT_EQ(countCaption(12), "Encontradas 12 agencias.");
}

TEST(ResultTextsTest, BrandCountItemIsBlankNumberBlankMarcas) {
    EXPECT_EQ(brandCountItem(3), " 3 Marcas");
    // Blank, digit, blank and six letters make 9, so nothing trails.
    EXPECT_EQ(brandCountItem(3).size(), 9u);
    EXPECT_EQ(brandCountItem(120), " 120 Marcas");
}

}  // namespace
}  // namespace orvanta
