/*
 * Decodes UTF-8 text one character at a time. Counting and capitalising both go through
 * forEachCharacter, so they agree on where characters begin and end.
 */
#include "TextCharacters.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace orvanta {
namespace {

constexpr char32_t microSign = 0xB5;

char32_t capitalOf(char32_t character) {
    // µ's Unicode capital is the Greek letter mu, which would turn a Latin-1 text Greek.
    if (character == microSign) {
        return character;
    }
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(character)));
}

}  // namespace

void forEachCharacter(std::string_view text,
                      const std::function<void(const TextCharacter&)>& visit) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t length = text.size();
    std::size_t position = 0;
    while (position < length) {
        const std::size_t start = position;
        UChar32 character = 0;
        // U8_NEXT moves position past what it read and sets a negative character for ill-formed
        // bytes, so the loop advances even on bad input.
        U8_NEXT(bytes, position, length, character);
        // The bytes are a view into the caller's text and last only as long as it does.
        visit({text.substr(start, position - start),
               static_cast<char32_t>(character < 0 ? 0 : character), character >= 0});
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
        // Ill-formed runs carry code point 0, so encoding them would replace their bytes with a
        // NUL.
        if (!character.wellFormed) {
            capitals.append(character.bytes);
            return;
        }
        std::uint8_t encoded[U8_MAX_LENGTH];
        std::size_t length = 0;
        U8_APPEND_UNSAFE(encoded, length, capitalOf(character.codePoint));
        capitals.append(reinterpret_cast<const char*>(encoded), length);
    });
    return capitals;
}

}  // namespace orvanta
