// UTF-8 as the product reads and writes it: any byte string is accepted, and whatever is
// not well-formed reads as U+FFFD, so that data from a damaged file or a fuzzer never
// stops a query or reads past a text's end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvanta {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// No code point takes more than four bytes.
inline constexpr std::size_t longestUtf8Sequence = 4;

// What begins at a position of a text: a well-formed character and its bytes, or an
// ill-formed run of `length` bytes, the longest start of a sequence that no byte completes
// (at least one byte; the run that other UTF-8 readers take for one U+FFFD).
struct Utf8Sequence {
    char32_t codePoint;  // replacementCharacter when ill-formed
    std::size_t length;
    bool wellFormed;
};

// The sequence starting at `position`, which must be below text.size().
Utf8Sequence readUtf8(std::string_view text, std::size_t position);

// The code point starting at `position`, which must be below text.size(); advances
// `position` past it (by one byte for a malformed sequence).
char32_t decodeUtf8(std::string_view text, std::size_t& position);

// Writes the code point `c`, which must be at most U+10FFFF and no surrogate, at `out`,
// which has room for longestUtf8Sequence bytes; returns the end of what it wrote. Inline:
// the Jet text decoding writes every character of a file through it.
inline char* encodeUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Appends any code point: one that UTF-8 cannot hold as U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

// At most `maxCodePoints` code points of `text`, well-formed, with "…" when cut: safe to
// put into a message shown to the user.
std::string displayableExcerpt(std::string_view text, std::size_t maxCodePoints);

// Checks for text that crosses a trust boundary: what libmdb converts, and what the
// decoding child sends back.

// Well-formed UTF-8: no overlong forms, surrogates or code points above U+10FFFF.
bool isValidUtf8(std::string_view text);

// Whether `byte` begins a sequence, rather than continuing one.
inline bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The code points of a well-formed UTF-8 text: never more than the UTF-16 units that Jet
// counts a text's characters in.
std::size_t codePointCount(std::string_view validUtf8);

// `text` with every byte that does not begin a well-formed sequence replaced by '?', the
// mark libmdb itself leaves for a character it cannot convert; libmdb cuts long values
// by bytes, which can split the last character.
std::string repairUtf8(std::string_view text);

}  // namespace orvanta
