#include "Utf8.h"

namespace orvanta {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

struct SequenceShape {
    std::size_t length;
    char32_t initialBits;
    char32_t minimum;  // smallest code point this length may encode (rejects overlongs)
};

SequenceShape shapeOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, lead & 0x1Fu, 0x80};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return {3, lead & 0x0Fu, 0x800};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return {4, lead & 0x07u, 0x10000};
    }
    return {0, 0, 0};
}

}  // namespace

char32_t decodeUtf8(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    ++position;
    if (lead < 0x80) {
        return lead;
    }
    const SequenceShape shape = shapeOf(lead);
    if (shape.length == 0 || text.size() - (position - 1) < shape.length) {
        return replacementCharacter;
    }
    char32_t codePoint = shape.initialBits;
    for (std::size_t i = 1; i < shape.length; ++i) {
        const auto byte = static_cast<unsigned char>(text[position - 1 + i]);
        if (!isContinuation(byte)) {
            return replacementCharacter;
        }
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < shape.minimum || codePoint > 0x10FFFF || surrogate) {
        return replacementCharacter;
    }
    position += shape.length - 1;
    return codePoint;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = replacementCharacter;
    }
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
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

}  // namespace orvanta
