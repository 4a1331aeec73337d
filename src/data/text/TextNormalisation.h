// Unicode normalisation form C: a letter and its accent typed apart ("a" + U+0301, as some
// systems paste them) become the one character "á" that nearly every text stores, so that
// both spellings of a text are one value.
#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// True when no byte of `text` begins a character at or above U+0300, the first that NFC
// may change or join to the one before: such a text is in NFC already, and Spanish text,
// accents and all, is told apart from the rest without being decoded.
bool isBelowCombiningMarks(std::string_view text);

// The code points of `text`, read as Utf8.h reads it (malformed parts as U+FFFD), in NFC.
std::u32string nfcCodePoints(std::string_view text);

// The same as UTF-8.
std::string toNfc(std::string_view text);

}  // namespace orvanta
