// The form in which the engine compares texts: put in NFC (TextNormalisation.h), letter
// case ignored (Unicode simple case folding) and the accents of the five vowels dropped,
// so "García", "GARCÍA" typed as "I" + U+0301, "GARCIA" and "garcia" are one value.
// Other marks are letters of their own: "ñ" stays apart from "n" and "ç" from "c", as a
// Spanish reader expects. The result is always well-formed UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace orvanta {

char32_t foldCodePoint(char32_t codePoint);

std::string foldText(std::string_view text);
void appendFoldedText(std::string& out, std::string_view text);

}  // namespace orvanta
