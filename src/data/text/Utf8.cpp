#include "Utf8.h"

#include <cstdint>
#include <cstring>

namespace orvanta {
namespace {

// A lead byte's sequence: its length, the bits it carries and the range its second byte
// must fall in. The range is what rules out overlong forms, surrogates and code points
// above U+10FFFF; every later byte is a plain continuation byte.
struct SequenceShape {
    std::size_t length;
    char32_t initialBits;
    unsigned secondLowest;
    unsigned secondHighest;
};

SequenceShape shapeOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, lead & 0x1Fu, 0x80, 0xBF};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (lead == 0xE0) {
            return {3, 0x0, 0xA0, 0xBF};  // not an overlong form
        }
        return {3, lead & 0x0Fu, 0x80, lead == 0xED ? 0x9Fu : 0xBFu};  // ED: no surrogate
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (lead == 0xF0) {
            return {4, 0x0, 0x90, 0xBF};  // not an overlong form
        }
        return {4, lead & 0x07u, 0x80, lead == 0xF4 ? 0x8Fu : 0xBFu};  // F4: to U+10FFFF
    }
    return {0, 0, 0, 0};
}

unsigned char byteAt(std::string_view text, std::size_t position) {
    return static_cast<unsigned char>(text[position]);
}

constexpr Utf8Sequence illFormed(std::size_t length) {
    return {replacementCharacter, length, false};
}

// Advances `position` past one sequence, or one byte when it begins none.
bool advanceWellFormed(std::string_view text, std::size_t& position) {
    const Utf8Sequence sequence = readUtf8(text, position);
    position += sequence.wellFormed ? sequence.length : 1;
    return sequence.wellFormed;
}

// Whether the eight bytes at `bytes` are all ASCII.
bool eightAscii(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    return (word & 0x8080808080808080U) == 0;
}

}  // namespace

Utf8Sequence readUtf8(std::string_view text, std::size_t position) {
    const unsigned char lead = byteAt(text, position);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    const SequenceShape shape = shapeOf(lead);
    if (shape.length == 0) {
        return illFormed(1);
    }
    char32_t codePoint = shape.initialBits;
    for (std::size_t i = 1; i < shape.length; ++i) {
        if (position + i == text.size()) {
            return illFormed(i);
        }
        const unsigned char byte = byteAt(text, position + i);
        const unsigned lowest = i == 1 ? shape.secondLowest : 0x80;
        const unsigned highest = i == 1 ? shape.secondHighest : 0xBF;
        if (byte < lowest || byte > highest) {
            return illFormed(i);
        }
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    return {codePoint, shape.length, true};
}

char32_t decodeUtf8(std::string_view text, std::size_t& position) {
    const Utf8Sequence sequence = readUtf8(text, position);
    position += sequence.wellFormed ? sequence.length : 1;
    return sequence.codePoint;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = replacementCharacter;
    }
    char bytes[longestUtf8Sequence];
    out.append(bytes, encodeUtf8(codePoint, bytes));
}

std::string displayableExcerpt(std::string_view text, std::size_t maxCodePoints) {
    std::string out;
    std::size_t position = 0;
    for (std::size_t count = 0; position < text.size(); ++count) {
        if (count == maxCodePoints) {
            out += "…";
            break;
        }
        appendUtf8(out, decodeUtf8(text, position));
    }
    return out;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        // Directory texts are mostly ASCII, which needs no decoding.
        if (position + 8 <= text.size() && eightAscii(text.data() + position)) {
            position += 8;
        } else if (static_cast<unsigned char>(text[position]) < 0x80) {
            ++position;
        } else if (!advanceWellFormed(text, position)) {
            return false;
        }
    }
    return true;
}

std::size_t codePointCount(std::string_view validUtf8) {
    std::size_t count = 0;
    for (const char byte : validUtf8) {
        count += startsCharacter(byte) ? 1U : 0U;
    }
    return count;
}

std::string repairUtf8(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        if (advanceWellFormed(text, position)) {
            repaired.append(text.substr(start, position - start));
        } else {
            repaired.push_back('?');
        }
    }
    return repaired;
}

}  // namespace orvanta
