/*
 * Turns UTF-8 into UTF-16 code units, and those units into the bytes of a Jet text. decodeUtf8
 * rejects input that would not read back, and appendJetText then picks the one-byte or the
 * two-byte form; appendUcs2 is both its fallback and the entry for callers that need the plain
 * form. The decoder clears its output, while the two append functions add to whatever the buffer
 * already holds.
 */
#include "JetText.h"

#include <algorithm>
#include <stdexcept>

#include "JetBytes.h"
#include "data/text/Utf8.h"

namespace orvanta::jet {

namespace {

[[noreturn]] void throwMalformed() {
    throw std::runtime_error("the text is not valid UTF-8");
}

void appendUtf16(char32_t codePoint, std::u16string& out) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    // Surrogate pair: U+1F600 gives offset 0xF600, so the units are 0xD83D and 0xDE00.
    const char32_t offset = codePoint - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
}

// The reader switches modes on a 00 byte before it pairs bytes, so only characters
// U+0001..U+00FF survive the one-byte form; very short texts gain nothing from it.
bool compressible(const std::u16string& text) {
    if (text.size() <= 2) {
        return false;
    }
    return std::ranges::all_of(text, [](char16_t unit) { return unit != 0 && unit <= 0xFF; });
}

}  // namespace

void decodeUtf8(std::string_view utf8, std::u16string& out) {
    out.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Sequence sequence = readUtf8(utf8, i);
        if (!sequence.wellFormed) {
            throwMalformed();
        }
        if (sequence.codePoint == 0) {
            throw std::runtime_error("the text contains a NUL character");
        }
        if (sequence.codePoint == 0xFEFF && out.empty()) {
            throw std::runtime_error("the text starts with U+FEFF, which reads back as a marker");
        }
        appendUtf16(sequence.codePoint, out);
        i += sequence.length;
    }
}

void appendJetText(const std::u16string& text, std::vector<std::uint8_t>& out) {
    if (!compressible(text)) {
        appendUcs2(text, out);
        return;
    }
    // FF FE marks the one-byte form; three letters take 5 bytes here against 6 as UCS-2.
    out.push_back(0xFF);
    out.push_back(0xFE);
    for (char16_t unit : text) {
        out.push_back(static_cast<std::uint8_t>(unit));
    }
}

void appendUcs2(const std::u16string& text, std::vector<std::uint8_t>& out) {
    for (char16_t unit : text) {
        appendU16(out, static_cast<std::uint16_t>(unit));
    }
}

}  // namespace orvanta::jet
