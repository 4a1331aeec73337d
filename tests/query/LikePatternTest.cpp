/*
 * Checks Like patterns from compiling to matching. The tables of cases share one parameterised
 * test, which folds the text and matches it against the compiled pattern. The tests after them
 * cover what a table shows badly: patterns longer than a machine word, very long texts, the
 * minimum length a pattern reports and the messages for malformed patterns.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "data/EngineError.h"
#include "data/query/LikePattern.h"
#include "data/text/TextFolding.h"

namespace orvanta {
namespace {

// Only the text is folded here. The pattern goes to `compile` as written, so a case such as
// "*GARCIA*" on "viajes garcía" holds only if `compile` folds it too.
bool like(std::string_view text, std::string_view pattern) {
    return LikePattern::compile(pattern).matches(foldText(text));
}

// The pattern comes first here but second in `like`. Both are strings, so a swapped pair would
// still compile.
struct LikeCase {
    const char* pattern;
    const char* text;
    bool expected;
};

class LikeCases : public ::testing::TestWithParam<LikeCase> {};

TEST_P(LikeCases, MatchAsExpected) {
    const LikeCase& c = GetParam();
    EXPECT_EQ(like(c.text, c.pattern), c.expected)
        << "«" << c.text << "» Like «" << c.pattern << "»";
}

// A pattern must account for the whole text: "" doesn't match "a", and "a*b*c" fails on "axxcyyb"
// because the text goes on after its last c. A star may also take nothing, as "*" does on "".
INSTANTIATE_TEST_SUITE_P(
    AnyRun, LikeCases,
    ::testing::Values(LikeCase{"*", "", true}, LikeCase{"**", "abc", true}, LikeCase{"", "", true},
                      LikeCase{"", "a", false}, LikeCase{"*gar*", "Agencia García", true},
                      LikeCase{"*GARCIA*", "viajes garcía", true},
                      LikeCase{"*garcia*", "GARCÍA", true}, LikeCase{"*viaje*", "Viajes", true},
                      LikeCase{"*viajes*", "Viaje", false}, LikeCase{"via*", "Viajes Sol", true},
                      LikeCase{"via*", "Los viajes", false}, LikeCase{"*sol", "Viajes Sol", true},
                      LikeCase{"*sol", "Sol y Mar", false}, LikeCase{"a*b*c", "axxbyyc", true},
                      LikeCase{"a*b*c", "axxcyyb", false},
                      LikeCase{"*o'neill*", "Viajes O'Neill", true}));

INSTANTIATE_TEST_SUITE_P(
    SingleCharacters, LikeCases,
    ::testing::Values(LikeCase{"abc", "ABC", true}, LikeCase{"abc", "abcd", false},
                      LikeCase{"a?c", "abc", true}, LikeCase{"a?c", "ac", false},
                      LikeCase{"a?c", "añc", true}, LikeCase{"?", "ñ", true},
                      LikeCase{"??", "ñ", false}, LikeCase{"?", "€", true},
                      LikeCase{"#", "7", true}, LikeCase{"#", "a", false},
                      LikeCase{"*##*", "CP 28001", true}, LikeCase{"*##*", "CP 2 8", false},
                      LikeCase{"!", "!", true}, LikeCase{"]", "]", true},
                      LikeCase{"a-b", "a-b", true}));

// Inside brackets "*", "?", "#" and "[" stand for themselves, and "-" makes a range only between
// two characters. An empty list takes nothing, so "a[]b" matches "ab"; "[!]" excludes nothing but
// must still take one character, so it fails on "". Lists compare folded characters: "[a-c]" takes
// "á", and "[!abc]" refuses "A".
INSTANTIATE_TEST_SUITE_P(
    BracketedLists, LikeCases,
    ::testing::Values(
        LikeCase{"[abc]x", "bx", true}, LikeCase{"[abc]x", "dx", false},
        LikeCase{"[a-c]", "B", true}, LikeCase{"[a-c]", "á", true}, LikeCase{"[a-c]", "d", false},
        LikeCase{"[A-C]", "b", true}, LikeCase{"[!abc]", "d", true}, LikeCase{"[!abc]", "A", false},
        LikeCase{"[!a-c]", "ñ", true}, LikeCase{"[a-cx-z]", "y", true},
        LikeCase{"[a-cx-z]", "m", false}, LikeCase{"[*]", "*", true}, LikeCase{"[*]", "x", false},
        LikeCase{"[?]", "?", true}, LikeCase{"[?]", "x", false}, LikeCase{"[#]", "#", true},
        LikeCase{"[[]", "[", true}, LikeCase{"a[-]b", "a-b", true}, LikeCase{"[a-]", "-", true},
        LikeCase{"[ñ]", "Ñ", true}, LikeCase{"[ñ]", "n", false}, LikeCase{"a[]b", "ab", true},
        LikeCase{"[!]", "x", true}, LikeCase{"[!]", "", false}));

// Accents of vowels and letter case fold away; ñ and ç stay letters of their own.
INSTANTIATE_TEST_SUITE_P(
    Folding, LikeCases,
    ::testing::Values(LikeCase{"*nunez*", "NUÑEZ", false}, LikeCase{"*nuñez*", "NUÑEZ", true},
                      LikeCase{"*ñ*", "Ñandú", true}, LikeCase{"*barca*", "Barça", false},
                      LikeCase{"*barça*", "BARÇA", true}, LikeCase{"pinguino", "PINGÜINO", true},
                      LikeCase{"aeiou", "ÀÉÎÕÜ", true}, LikeCase{"*ÅÄ*", "xaax", true},
                      LikeCase{"*σ*", "ΣΊΣΥΦΟΣ", true}));

// Each byte that isn't valid UTF-8 counts as one character: the two bytes of a cut-off sequence
// take two "?". Such bytes also match one another, as \xFF in the pattern does \xFE in the text.
// The literals are split because "b" would be read as a digit of the hex escape.
INSTANTIATE_TEST_SUITE_P(MalformedText, LikeCases,
                         ::testing::Values(LikeCase{"a?b",
                                                    "a\xFF"
                                                    "b",
                                                    true},
                                           LikeCase{"a?b",
                                                    "a\xC3"
                                                    "b",
                                                    true},
                                           LikeCase{"*\xFF*", "x\xFE", true},
                                           LikeCase{"a??b",
                                                    "a\xE2\x82"
                                                    "b",
                                                    true}));

// Longer than one 64-bit word of pattern positions: the carry between words counts.
TEST(LikePatternTest, PatternsLongerThanOneWordCarryAcrossWords) {
    // With the "b" the pattern has 131 positions, past two words of 64, so a match has to be
    // carried over twice. A text one "x" short must fail.
    const std::string anyOf130(130, '?');
    EXPECT_TRUE(like(std::string(130, 'x') + "b", anyOf130 + "b"));
    EXPECT_FALSE(like(std::string(129, 'x') + "b", anyOf130 + "b"));
    EXPECT_TRUE(like(std::string(70, 'a') + "zz", "*" + std::string(70, 'a') + "*"));
    // "a" and "b" take the first two elements, the run of c's serves "c[c-d]", and the last pair
    // decides: "#" refuses the "d" after "ñ" but takes the "5" below.
    EXPECT_FALSE(like("ab" + std::string(300, 'c') + "ñd", "a?*c[c-d]*ñ#*"));
    EXPECT_TRUE(like("ab" + std::string(300, 'c') + "ñ5", "a?*c[c-d]*ñ#*"));
}

// Nine stars and no "b" in the text: a matcher that went back to try each star again would need
// time growing with a high power of the 200000 characters. No time is measured, so a slow matcher
// shows only as a test that doesn't finish.
TEST(LikePatternTest, PathologicalPatternOverLongTextCompletes) {
    const std::string text(200000, 'a');
    EXPECT_FALSE(like(text, "*a*a*a*a*a*a*a*a*b"));
    EXPECT_TRUE(like(text + "b", "*a*a*a*a*a*a*a*a*b"));
    // The hundred "?" are easily met; the match fails only for want of a "b".
    EXPECT_FALSE(like(text, "*" + std::string(100, '?') + "*b*"));
}

// A star and an empty list count 0, any other element 1: "a*b?" gives 3 and "[]x" gives 1. "ñ"
// counts as one character, not as its two bytes.
TEST(LikePatternTest, MinimumLengthCountsWhatEachElementMustTake) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"*", 0},   {"", 0},    {"a*b?", 3}, {"[abc]#*", 2},
        {"[]x", 1}, {"[!]", 1}, {"*ñ*", 1},  {"**?**?", 2},
    };
    for (const auto& [pattern, length] : cases) {
        EXPECT_EQ(LikePattern::compile(pattern).minimumLength(), length) << pattern;
    }
    // 524288 single characters between two stars: the length has to stay exact for a huge pattern
    // too.
    EXPECT_EQ(
        LikePattern::compile("*" + std::string(std::size_t{512} * 1024, '?') + "*").minimumLength(),
        512U * 1024U);
}

// A pattern that ends inside a list gives the same message wherever it breaks off: after "[",
// after "!" or in the middle of a range.
TEST(LikePatternTest, MalformedPatternsAreEngineErrors) {
    for (const char* pattern : {"[abc", "*[", "abc[", "[!", "[a-"}) {
        try {
            LikePattern::compile(pattern);
            // Reached only when `compile` accepts the pattern, which would otherwise pass
            // unnoticed, as the message is checked only in the handler.
            ADD_FAILURE() << pattern;
        } catch (const EngineError& error) {
            EXPECT_EQ(error.description(),
                      "El patrón de búsqueda no es válido: falta el cierre «]».")
                << pattern;
        }
    }
    try {
        // The list is closed, so the fault is the range alone, and the message must name its two
        // ends as written.
        LikePattern::compile("*[z-a]*");
        ADD_FAILURE();
    } catch (const EngineError& error) {
        EXPECT_EQ(error.description(),
                  "El patrón de búsqueda no es válido: el intervalo «z-a» va de mayor a menor.");
    }
}

}  // namespace
}  // namespace orvanta
