/*
 * Walks UTF-8 text character by character, and counts or capitalises on top of that walk.
 * forEachCharacter decodes through readUtf8; characterCount and toCapitals only supply what
 * happens at each step.
 */
#include "TextCharacters.h"

#include <unicode/uchar.h>

#include "data/text/Utf8.h"

namespace orvanta {
namespace {

constexpr char32_t microSign = 0xB5;

char32_t capitalOf(char32_t character) {
    // µ's Unicode capital is the Greek letter mu, which would turn a Latin-1 text Greek.
    if (character == microSign) {
        return character;
    }
    // One code point maps to one, so ß, whose full capital is the pair SS, stays.
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(character)));
}

}  // namespace

void forEachCharacter(std::string_view text,
                      const std::function<void(const TextCharacter&)>& visit) {
    for (std::size_t position = 0; position < text.size();) {
        const Utf8Sequence sequence = readUtf8(text, position);
        // A real NUL has code point 0 too, so a visitor must test wellFormed rather than compare
        // with 0.
        visit({text.substr(position, sequence.length), sequence.wellFormed ? sequence.codePoint : 0,
               sequence.wellFormed});
        position += sequence.length;
    }
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    forEachCharacter(text, [&](const TextCharacter&) { ++count; });
    return count;
}

std::string toCapitals(std::string_view text) {
    std::string capitals;
    capitals.reserve(text.size());
    forEachCharacter(text, [&](const TextCharacter& character) {
        if (!character.wellFormed) {
            capitals.append(character.bytes);
            return;
        }
        appendUtf8(capitals, capitalOf(character.codePoint));
    });
    return capitals;
}

}  // namespace orvanta
