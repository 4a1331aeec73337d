#include "print/LineWrapping.h"

#include <gmock/gmock.h>

#include "doubles/RecordingSurface.h"

namespace orvanta::testing {
namespace {

// At 9 points a regular or italic character is 90 twips wide, a bold one 99.
struct Placed {
    float x;
    std::string text;
    friend bool operator==(const Placed&, const Placed&) = default;
};

void PrintTo(const Placed& placed, std::ostream* out) {
    *out << "(" << placed.x << " \"" << placed.text << "\")";
}

std::vector<std::vector<Placed>> plain(const std::vector<PlacedLine>& lines) {
    std::vector<std::vector<Placed>> result;
    for (const PlacedLine& line : lines) {
        auto& texts = result.emplace_back();
        for (const PlacedText& text : line) {
            texts.push_back({text.x, text.text});
        }
    }
    return result;
}

struct WrapCase {
    const char* what;
    const char* text;
    float right;
    std::vector<std::vector<Placed>> lines;
};

class PlainTextWrapTest : public ::testing::TestWithParam<WrapCase> {};

// From x = 0, further lines from 180: ten characters on the first line, eight on the others.
TEST_P(PlainTextWrapTest, BreaksAtTheLastBlankThatFitsOrCutsWhereNoBlankFits) {
    RecordingSurface surface;
    surface.setFontSize(9);
    const WrapCase& wrap = GetParam();
    EXPECT_EQ(plain(wrapWords(surface, wordsOf(wrap.text, {}), 0, 180, wrap.right)), wrap.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainTextWrapTest,
    ::testing::Values(
        WrapCase{"FitsExactly", "uno dos ab", 900, {{{0, "uno dos ab"}}}},
        WrapCase{"OneCharacterTooWide", "uno dos abc", 900, {{{0, "uno dos"}}, {{180, "abc"}}}},
        WrapCase{"SeveralLines",
                 "uno dos tres cuatro cinco",
                 900,
                 {{{0, "uno dos"}}, {{180, "tres"}}, {{180, "cuatro"}}, {{180, "cinco"}}}},
        WrapCase{"IndentedLinesTakeTwoWords",
                 "uno dos tres y cuatro",
                 900,
                 {{{0, "uno dos"}}, {{180, "tres y"}}, {{180, "cuatro"}}}},
        WrapCase{"NoBlankCutsAtTheWidth",
                 "abcdefghijklmnopqrstuvw",
                 900,
                 {{{0, "abcdefghij"}}, {{180, "klmnopqr"}}, {{180, "stuvw"}}}},
        WrapCase{
            "CutsCharactersNotBytes", "ññññññññññññ", 900, {{{0, "ññññññññññ"}}, {{180, "ññ"}}}},
        WrapCase{"ALongWordAfterAShortOneStartsItsOwnLine",
                 "de abcdefghijklmnop",
                 900,
                 {{{0, "de"}}, {{180, "abcdefgh"}}, {{180, "ijklmnop"}}}},
        WrapCase{"ADoubledBlankAtTheBreakStartsNoLine",
                 "uno dos  tres",
                 900,
                 {{{0, "uno dos"}}, {{180, "tres"}}}},
        WrapCase{"ADoubledBlankWithinALineStays", "uno  dos", 900, {{{0, "uno  dos"}}}},
        WrapCase{"RoomForLessThanACharacterStillTakesOne",
                 "abc",
                 50,
                 {{{0, "a"}}, {{180, "b"}}, {{180, "c"}}}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.what); });

// The first line of an entry: bold words, a code that is never cut and an italic type two
// bold blanks after it.
std::vector<Word> title(const std::string& name, const std::string& code, const std::string& type) {
    std::vector<Word> words = wordsOf(name, {true, false});
    words.push_back({" ", code, {true, false}, false});
    words.push_back({"  ", type, {false, true}, false});
    return words;
}

TEST(StyledWrapTest, ATextOfAnotherStyleStartsAfterTheSeparatorInThePreviousStyle) {
    RecordingSurface surface;
    surface.setFontSize(9);
    const auto lines =
        wrapWords(surface, title("Viajes Sol", "(VS 12)", "Minorista"), 0, 180, 5000);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[0][0].text, "Viajes Sol (VS 12)");
    EXPECT_TRUE(lines[0][0].style.bold);
    // "Viajes Sol (VS 12)  " is twenty bold characters.
    EXPECT_EQ(lines[0][1].x, 20 * 99);
    EXPECT_EQ(lines[0][1].text, "Minorista");
    EXPECT_TRUE(lines[0][1].style.italic);
}

// Room for 15 bold characters from the start of a line: the name fits the first line; the
// code and the type fit none and each stands whole on a line of its own.
TEST(StyledWrapTest, NeitherTheCodeNorTheTypeIsCut) {
    RecordingSurface surface;
    surface.setFontSize(9);
    const auto lines = plain(wrapWords(
        surface, title("Viajes del Sol", "(VSOL 12345)", "Mayorista/Minorista"), 0, 180, 1500));
    EXPECT_THAT(lines,
                ::testing::ElementsAre(::testing::ElementsAre(Placed{0, "Viajes del Sol"}),
                                       ::testing::ElementsAre(Placed{180, "(VSOL 12345)"}),
                                       ::testing::ElementsAre(Placed{180, "Mayorista/Minorista"})));
}

}  // namespace
}  // namespace orvanta::testing
