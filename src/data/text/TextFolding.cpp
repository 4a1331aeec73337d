/*
 * Folds text into the key by which spellings are compared, appending to a string the caller owns.
 * Each text takes one of three routes: pure ASCII is lowered byte by byte, text without a byte of
 * 0xCC or more is decoded in place, and the rest is composed to NFC first. The last two share the
 * code point folding, so equal characters fold alike on either route.
 */
#include "TextFolding.h"

#include <unicode/uchar.h>

#include "TextNormalisation.h"
#include "Utf8.h"

namespace orvanta {
namespace {

// Latin-1 small letters from U+00E0 to U+00FF, each mapped to the plain vowel it carries an
// accent over, or to itself.
char32_t withoutVowelAccent(char32_t smallLetter) {
    if (smallLetter < 0xE0 || smallLetter > 0xFC) {
        return smallLetter;
    }
    if (smallLetter <= 0xE5) {
        return U'a';
    }
    // 0xE6 (æ) and 0xE7 (ç) match no range and fall through unchanged, as do 0xF1 (ñ) and 0xF8
    // (ø).
    if (smallLetter >= 0xE8 && smallLetter <= 0xEB) {
        return U'e';
    }
    if (smallLetter >= 0xEC && smallLetter <= 0xEF) {
        return U'i';
    }
    if (smallLetter >= 0xF2 && smallLetter <= 0xF6) {
        return U'o';
    }
    if (smallLetter >= 0xF9) {
        return U'u';
    }
    return smallLetter;
}

bool isAscii(std::string_view text) {
    unsigned char any = 0;
    for (const char byte : text) {
        any |= static_cast<unsigned char>(byte);
    }
    return any < 0x80;
}

// Most of a directory's texts are plain ASCII, which folds byte for byte.
void appendFoldedAscii(std::string& out, std::string_view text) {
    // `text` must not view `out`'s own characters: the resize may move them.
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* folded = out.data() + start;
    for (const char byte : text) {
        *folded++ = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : byte;
    }
}

}  // namespace

char32_t foldCodePoint(char32_t codePoint) {
    if (codePoint < 0x80) {
        return codePoint >= U'A' && codePoint <= U'Z' ? codePoint + 32 : codePoint;
    }
    const auto folded =
        static_cast<char32_t>(u_foldCase(static_cast<UChar32>(codePoint), U_FOLD_CASE_DEFAULT));
    // Case goes first because the vowel ranges hold small letters only: É (U+00C9) becomes é
    // (U+00E9), then "e".
    return withoutVowelAccent(folded);
}

void appendFoldedText(std::string& out, std::string_view text) {
    if (isAscii(text)) {
        appendFoldedAscii(out, text);
        return;
    }
    // Uncomposed, "e" + U+0301 would keep its mark and differ from "é", which folds to "e".
    if (!isBelowCombiningMarks(text)) {
        for (const char32_t c : nfcCodePoints(text)) {
            appendUtf8(out, foldCodePoint(c));
        }
        return;
    }
    std::size_t position = 0;
    while (position < text.size()) {
        const auto byte = static_cast<unsigned char>(text[position]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(foldCodePoint(byte)));
            ++position;
        } else {
            appendUtf8(out, foldCodePoint(decodeUtf8(text, position)));
        }
    }
}

std::string foldText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendFoldedText(out, text);
    return out;
}

}  // namespace orvanta
