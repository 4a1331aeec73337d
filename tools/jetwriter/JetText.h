// Text as Jet 4 stores it: UCS-2LE, or the one-byte "compressed" form where every character fits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::jet {

// Decodes UTF-8 into UTF-16 code units (`out` is replaced). Throws std::runtime_error on
// malformed UTF-8, on a NUL character (the reader would cut the text there) and on a leading
// U+FEFF (the reader would take its bytes for the compression marker).
void decodeUtf8(std::string_view utf8, std::u16string& out);

// Appends `text` in the form the reader decodes back to the same characters: compressed when
// that is unambiguous, plain UCS-2LE otherwise.
void appendJetText(const std::u16string& text, std::vector<std::uint8_t>& out);

// Appends plain UCS-2LE, as used for column names in a table definition.
void appendUcs2(const std::u16string& text, std::vector<std::uint8_t>& out);

}  // namespace orvanta::jet
