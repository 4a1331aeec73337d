/*
 * Tests the UTF-8 helpers from single sequences up to whole texts: reading, writing, checking,
 * repairing, counting and cutting. Each sequence row goes through both readUtf8 and decodeUtf8,
 * which must agree on the code point but step differently over ill-formed bytes. The writing tests
 * decode what appendUtf8 produced, so they rely on the reading side being right.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/text/Utf8.h"

namespace orvanta {
namespace {

struct SequenceCase {
    const char* bytes;
    std::size_t length;  // of the sequence at the start
    bool wellFormed;
    // Ill-formed rows put 0 here and it is not compared: the test expects replacementCharacter for
    // them.
    char32_t codePoint;
};

class SequenceCases : public ::testing::TestWithParam<SequenceCase> {};

// An ill-formed run is the longest start of a sequence that its next byte breaks, so a cut
// character is one run and a byte that no sequence may hold in its place is a run alone.
TEST_P(SequenceCases, ReadAsOneCharacterOrOneIllFormedRun) {
    const SequenceCase& expected = GetParam();
    const std::string_view text = expected.bytes;
    const Utf8Sequence read = readUtf8(text, 0);
    EXPECT_EQ(read.length, expected.length);
    EXPECT_EQ(read.wellFormed, expected.wellFormed);
    EXPECT_EQ(read.codePoint, expected.wellFormed ? expected.codePoint : replacementCharacter);
    // Cut to the length read, so that later bytes cannot sway the answer: of F0 9D 84 C3 A1 only
    // the first three are checked, not the well-formed á after them.
    EXPECT_EQ(isValidUtf8(text.substr(0, read.length)), expected.wellFormed);

    std::size_t position = 0;
    EXPECT_EQ(decodeUtf8(text, position), read.codePoint);
    // decodeUtf8 moves one byte past the start of an ill-formed run, while readUtf8 measures the
    // whole run. For E2 82 the length is 2 but the position becomes 1.
    EXPECT_EQ(position, expected.wellFormed ? expected.length : 1);
}

// The rows include the edges where the length changes, such as U+007F and U+0080 or U+07FF and
// U+0800, and both neighbours of the surrogates, U+D7FF and U+E000. U+FFFD spelled out in the text
// is well formed, so only wellFormed tells it from an error.
INSTANTIATE_TEST_SUITE_P(WellFormed, SequenceCases,
                         ::testing::Values(SequenceCase{"A", 1, true, 'A'},
                                           SequenceCase{"\x7F", 1, true, 0x7F},
                                           SequenceCase{"\xC2\x80", 2, true, 0x80},
                                           SequenceCase{"ñ", 2, true, 0xF1},
                                           SequenceCase{"\xDF\xBF", 2, true, 0x7FF},
                                           SequenceCase{"\xE0\xA0\x80", 3, true, 0x800},
                                           SequenceCase{"€", 3, true, 0x20AC},
                                           SequenceCase{"\xED\x9F\xBF", 3, true, 0xD7FF},
                                           SequenceCase{"\xEE\x80\x80", 3, true, 0xE000},
                                           SequenceCase{"\xEF\xBF\xBD", 3, true, 0xFFFD},
                                           SequenceCase{"\xF0\x90\x80\x80", 4, true, 0x10000},
                                           SequenceCase{"𝄞", 4, true, 0x1D11E},
                                           SequenceCase{"\xF4\x8F\xBF\xBF", 4, true, 0x10FFFF}));

// The length shows where the sequence breaks. E2 82 is a valid start that lacks its third byte, so
// the run is 2. E0 9F breaks at its second byte, since E0 needs A0 or more there, so the run is E0
// alone. In the same way ED allows at most 9F, F0 at least 90 and F4 at most 8F, while C0, C1 and
// F5 to FF start nothing.
INSTANTIATE_TEST_SUITE_P(
    IllFormed, SequenceCases,
    ::testing::Values(SequenceCase{"\x80", 1, false, 0},
                      SequenceCase{"\xBF"
                                   "A",
                                   1, false, 0},
                      SequenceCase{"\xC0\x80", 1, false, 0},  // overlong U+0000
                      SequenceCase{"\xC1\xBF", 1, false, 0}, SequenceCase{"\xC3", 1, false, 0},
                      SequenceCase{"\xC3(", 1, false, 0},
                      SequenceCase{"\xE0\x9F\xBF", 1, false, 0},  // overlong
                      SequenceCase{"\xED\xA0\x80", 1, false, 0},  // a surrogate
                      SequenceCase{"\xE2\x82", 2, false, 0},
                      SequenceCase{"\xE2\x82"
                                   "A",
                                   2, false, 0},
                      SequenceCase{"\xF0\x8F\xBF\xBF", 1, false, 0},  // overlong
                      SequenceCase{"\xF4\x90\x80\x80", 1, false, 0},  // above U+10FFFF
                      SequenceCase{"\xF0\x9D\x84", 3, false, 0},
                      SequenceCase{"\xF0\x9D\x84\xC3\xA1", 3, false, 0},
                      SequenceCase{"\xF5\x80\x80\x80", 1, false, 0},
                      SequenceCase{"\xFF", 1, false, 0}));

TEST(Utf8WritingTest, EveryCodePointReadsBackAsWritten) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates have no UTF-8 form, so they cannot read back as themselves.
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        std::string text;
        appendUtf8(text, c);
        std::size_t position = 0;
        // ASSERT stops at the first mismatch; the loop covers 1,112,064 code points, and EXPECT
        // could report a failure for each.
        ASSERT_EQ(decodeUtf8(text, position), c);
        ASSERT_EQ(position, text.size());
    }
}

// The values are both ends of the surrogate range and the first number past the last code point,
// U+10FFFF.
TEST(Utf8WritingTest, WhatUtf8CannotHoldIsWrittenAsTheReplacementCharacter) {
    for (const char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string text;
        appendUtf8(text, c);
        EXPECT_EQ(text, "\xEF\xBF\xBD");
    }
}

struct CheckCase {
    const char* bytes;
    bool valid;
    const char* repaired;
};

class CheckCases : public ::testing::TestWithParam<CheckCase> {};

// The eight-byte ASCII steps of the check must not skip a bad byte among them or after.
TEST_P(CheckCases, RepairKeepsWellFormedCharactersAndMarksEachBadByte) {
    EXPECT_EQ(isValidUtf8(GetParam().bytes), GetParam().valid);
    EXPECT_EQ(repairUtf8(GetParam().bytes), GetParam().repaired);
    EXPECT_TRUE(isValidUtf8(repairUtf8(GetParam().bytes)));
}

// The bad bytes sit around the eight-byte steps: at index 8, just after a full step; at index 7,
// the last byte of the first; and at index 15, the last of the second, with a good letter behind
// it.
INSTANTIATE_TEST_SUITE_P(
    Texts, CheckCases,
    ::testing::Values(CheckCase{"", true, ""}, CheckCase{"AGENCIA SOL", true, "AGENCIA SOL"},
                      CheckCase{"VIAJES ÁNGEL, S.L. €", true, "VIAJES ÁNGEL, S.L. €"},
                      CheckCase{"ABCDEFGH\xFF", false, "ABCDEFGH?"},
                      CheckCase{"ABCDEFG\xC3", false, "ABCDEFG?"},
                      CheckCase{"ABCDEFGHIJKLMNO\x80P", false, "ABCDEFGHIJKLMNO?P"},
                      CheckCase{"caf\xE2\x82", false, "caf??"},
                      CheckCase{"\xED\xA0\x80ñ", false, "???ñ"}));

TEST(CodePointCountTest, CountsCharactersOfWellFormedText) {
    EXPECT_EQ(codePointCount(""), 0u);
    EXPECT_EQ(codePointCount("ABC"), 3u);
    // These characters take 2, 2, 3 and 4 bytes, so counting bytes would give 11, and counting
    // UTF-16 units would give 5.
    EXPECT_EQ(codePointCount("ñá€𝄞"), 4u);
}

// The limit counts characters, not bytes: "ñandú" is 5 characters in 7 bytes, so a limit of 5
// leaves it whole. A limit of 3 keeps three characters and adds the ellipsis on top of them. Here
// a bad byte becomes U+FFFD, not the '?' that repairUtf8 writes.
TEST(DisplayableExcerptTest, CutsByCharactersAndMakesTheTextWellFormed) {
    EXPECT_EQ(displayableExcerpt("Agencias.mdb", 120), "Agencias.mdb");
    EXPECT_EQ(displayableExcerpt("ñandú", 3), "ñan…");
    EXPECT_EQ(displayableExcerpt("ñandú", 5), "ñandú");
    EXPECT_EQ(displayableExcerpt("a\xFF"
                                 "b",
                                 5),
              "a\xEF\xBF\xBD"
              "b");
    // Even at a limit of 0, an empty text gets no ellipsis, because nothing was cut.
    EXPECT_EQ(displayableExcerpt("", 0), "");
}

}  // namespace
}  // namespace orvanta
