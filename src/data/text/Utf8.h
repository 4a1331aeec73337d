// UTF-8 as the engine reads it: any byte string is accepted, and whatever is not
// well-formed reads as U+FFFD, so that data from a damaged file or a fuzzer never
// stops a query or reads past a text's end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvanta {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// The code point starting at `position`, which must be below text.size(); advances
// `position` past it (by one byte for a malformed sequence).
char32_t decodeUtf8(std::string_view text, std::size_t& position);

void appendUtf8(std::string& out, char32_t codePoint);

// At most `maxCodePoints` code points of `text`, well-formed, with "…" when cut: safe to
// put into a message shown to the user.
std::string displayableExcerpt(std::string_view text, std::size_t maxCodePoints);

}  // namespace orvanta
