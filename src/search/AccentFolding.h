// The search's own accent handling: the ten accented vowels become plain capitals, so
// that a search for "garcía" also finds "GARCIA".
#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// Replaces each of á é í ó ú Á É Í Ó Ú by the plain capital vowel, character for
// character; every other character, ñ and ü included, stays as typed.
std::string foldAccentedVowels(std::string_view text);

}  // namespace orvanta
