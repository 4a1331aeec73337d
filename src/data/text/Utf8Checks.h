// UTF-8 checks for text that crosses a trust boundary: what libmdb converts, and what
// the decoding child sends back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvanta {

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
