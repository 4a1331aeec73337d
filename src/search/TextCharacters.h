// The search texts as characters rather than bytes: they are UTF-8, and a byte sequence
// that is not well-formed counts as one character per ill-formed run and is kept as is.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace orvanta {

struct TextCharacter {
    std::string_view bytes;  // the character's own bytes in the text
    char32_t codePoint;      // meaningful only when well-formed
    bool wellFormed;
};

// Visits the characters of `text` in order; an ill-formed run is one character.
void forEachCharacter(std::string_view text,
                      const std::function<void(const TextCharacter&)>& visit);

std::size_t characterCount(std::string_view text);

// Every letter in capitals: each Latin-1 letter becomes its capital (á Á, ñ Ñ, ÿ Ÿ),
// ß and µ, which have no single capital in Latin-1, stay; letters beyond Latin-1 take
// Unicode's simple upper-case mapping.
std::string toCapitals(std::string_view text);

}  // namespace orvanta
