// Jet text values to UTF-8 in one pass, without iconv and without an allocation per value:
// what libmdb's conversion gives, except that a character beyond U+FFFF, stored as a
// surrogate pair, comes out as itself where libmdb prints "??".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace orvanta::jet {

// How a file stores its texts. Jet 3 keeps one byte per character in the file's code page
// (only code page 1252 is decoded here); Jet 4 and later keep UCS-2 little-endian, where a
// value that starts with FF FE is in the compressed form: one byte per character, a 00 byte
// switching between that and two bytes per character.
enum class JetTextForm : std::uint8_t { Cp1252, Ucs2 };

// Writes the UTF-8 of the text value `bytes` into `out`, ending it before the first
// character that would not fit, and returns the bytes written. As libmdb's readers do,
// the text ends at a U+0000, an odd byte where two are due is dropped, and '?' stands for
// a byte or an unpaired surrogate that no character stands for.
std::size_t decodeJetText(std::span<const std::uint8_t> bytes, JetTextForm form,
                          std::span<char> out);

// No byte of a value becomes more than three bytes of UTF-8: room for any value whole.
constexpr std::size_t largestUtf8Bytes(std::size_t valueBytes) {
    return 3 * valueBytes;
}

// The same appended to `out`, which is kept at most `limit` bytes long.
void appendJetText(std::span<const std::uint8_t> bytes, JetTextForm form, std::string& out,
                   std::size_t limit);

}  // namespace orvanta::jet
