/*
 * Checks three UTF-8 helpers: folding of accented vowels, counting of characters and conversion to
 * capitals. They treat ill-formed input alike: a stray byte is kept, counts as one character and
 * does not disturb the text after it.
 */
#include <gtest/gtest.h>

#include "search/AccentFolding.h"
#include "search/TextCharacters.h"

namespace orvanta {
namespace {

struct Folding {
    const char* typed;
    const char* folded;
};

class AccentFoldingTest : public ::testing::TestWithParam<Folding> {};

TEST_P(AccentFoldingTest, FoldsOnlyTheTenAccentedVowelsToPlainCapitals) {
    EXPECT_EQ(foldAccentedVowels(GetParam().typed), GetParam().folded);
    // Folding swaps one character for one, so the count holds although each folded vowel shrinks
    // from two bytes to one.
    EXPECT_EQ(characterCount(foldAccentedVowels(GetParam().typed)),
              characterCount(GetParam().typed));
}

// In the E0 C3 A1 case the lone E0 is kept, and C3 A1 is still read as á and folded to A.
INSTANTIATE_TEST_SUITE_P(
    Texts, AccentFoldingTest,
    ::testing::Values(Folding{"garcía", "garcIa"}, Folding{"áéíóúÁÉÍÓÚ", "AEIOUAEIOU"},
                      Folding{"ñÑüÜàèçÇ", "ñÑüÜàèçÇ"},
                      Folding{"O'Neill \"x\" *[#?", "O'Neill \"x\" *[#?"}, Folding{"", ""},
                      // Ill-formed bytes pass through untouched, even a lone lead byte at the end.
                      Folding{"a\xC3", "a\xC3"},
                      Folding{"\xE0\xC3\xA1",
                              "\xE0"
                              "A"},
                      Folding{"\xC3(", "\xC3("}));

TEST(CharacterCountTest, CountsCharactersNotBytes) {
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount("ab"), 2u);
    EXPECT_EQ(characterCount("ñá"), 2u);  // four bytes
    EXPECT_EQ(characterCount("   "), 3u);
    EXPECT_EQ(characterCount("€𝄞"), 2u);  // three and four bytes
    // The literal is split because b is a hexadecimal digit and would be taken into the \xFF
    // escape.
    EXPECT_EQ(characterCount("a\xFF"
                             "b"),
              3u);
}

TEST(CapitalsTest, EveryLatin1LetterTakesItsCapital) {
    EXPECT_EQ(toCapitals("cáceres"), "CÁCERES");
    EXPECT_EQ(toCapitals("àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ"), "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ");
    EXPECT_EQ(toCapitals("ÿ"), "Ÿ");
    EXPECT_EQ(toCapitals("marca: x 12 ¿?"), "MARCA: X 12 ¿?");
}

TEST(CapitalsTest, SharpSAndMicroSignStayWithoutALatin1Capital) {
    // Unicode does give the micro sign a simple capital, the Greek Mu, but that lies outside
    // Latin-1 and must not appear here.
    EXPECT_EQ(toCapitals("straße µm"), "STRAßE µM");
}

TEST(CapitalsTest, OtherLettersTakeTheSimpleUnicodeMapping) {
    EXPECT_EQ(toCapitals("αβγ ǆ ﬁ"), "ΑΒΓ Ǆ ﬁ");  // the ligature has no simple capital
}

TEST(CapitalsTest, IllFormedBytesStayAsTheyAre) {
    EXPECT_EQ(toCapitals("a\xFF"
                         "b\xC3"),
              "A\xFF"
              "B\xC3");
}

}  // namespace
}  // namespace orvanta
