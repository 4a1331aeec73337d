/*
 * Pins down foldText by running tables of texts and their expected folded forms through one
 * parameterized test. The rows cover composed letters, letters with separate combining marks, and
 * malformed UTF-8.
 */
#include <gtest/gtest.h>

#include "data/text/TextFolding.h"

namespace orvanta {
namespace {

// Some rows split a text into two literals because a hex escape takes every hex digit after it:
// "\xFFa" would be one escape, not a byte and a letter.
struct FoldCase {
    const char* text;
    const char* folded;
};

class FoldCases : public ::testing::TestWithParam<FoldCase> {};

// The comparison is by content with no normalization of its own, so N followed by U+0303 has to
// come out as the single composed letter ñ.
TEST_P(FoldCases, FoldAsExpected) {
    EXPECT_EQ(foldText(GetParam().text), GetParam().folded);
}

// The vowels a, e, i, o and u lose their accents, while ñ and ç keep their marks and stay distinct
// from n and c. Other letters change only in case: Ý becomes ý with its accent, and ß is not
// expanded to ss. Both small sigmas fold to σ, so ΣΑΣ gives σασ wherever the letter stands in the
// word.
INSTANTIATE_TEST_SUITE_P(
    Letters, FoldCases,
    ::testing::Values(FoldCase{"GARCÍA", "garcia"}, FoldCase{"ÁÀÄÂÃÅáàäâãå", "aaaaaaaaaaaa"},
                      FoldCase{"ÉÈËÊéèëê", "eeeeeeee"}, FoldCase{"ÍÌÏÎíìïî", "iiiiiiii"},
                      FoldCase{"ÓÒÖÔÕóòöôõ", "oooooooooo"}, FoldCase{"ÚÙÜÛúùüû", "uuuuuuuu"},
                      FoldCase{"Ññ", "ññ"}, FoldCase{"Çç", "çç"}, FoldCase{"ÆØÝÿ", "æøýÿ"},
                      FoldCase{"ΣΑΣ ς", "σασ σ"}, FoldCase{"ĞÐ", "ğð"},
                      FoldCase{"Straße", "straße"}, FoldCase{"O'Neill 12-B", "o'neill 12-b"}));

// A letter and its accent apart fold as the composed letter; marks that compose with
// nothing stay where they are.
INSTANTIATE_TEST_SUITE_P(AccentsApart, FoldCases,
                         ::testing::Values(FoldCase{"GARCI\u0301A", "garcia"},
                                           FoldCase{"N\u0303n\u0303", "ññ"},
                                           FoldCase{"C\u0327", "ç"}, FoldCase{"u\u0308", "u"},
                                           FoldCase{"x\u0301", "x\u0301"}, FoldCase{"\u212B", "a"},
                                           FoldCase{"\xFF"
                                                    "a\u0301",
                                                    "\xEF\xBF\xBD"
                                                    "a"}));

// Whatever the bytes, the folded form is well-formed UTF-8 with U+FFFD in place of the
// malformed parts.
INSTANTIATE_TEST_SUITE_P(MalformedUtf8, FoldCases,
                         ::testing::Values(FoldCase{"a\xFF"
                                                    "b",
                                                    "a\xEF\xBF\xBD"
                                                    "b"},
                                           FoldCase{"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                                           FoldCase{"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                                           FoldCase{"\xED\xA0\x80",
                                                    "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                                           FoldCase{"\xF4\x90\x80\x80",
                                                    "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                                                    "\xEF\xBF\xBD"},
                                           FoldCase{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}));

}  // namespace
}  // namespace orvanta
