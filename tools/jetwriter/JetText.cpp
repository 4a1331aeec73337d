#include "JetText.h"

#include <algorithm>
#include <stdexcept>

#include "JetBytes.h"

namespace orvanta::jet {

namespace {

[[noreturn]] void throwMalformed() {
    throw std::runtime_error("the text is not valid UTF-8");
}

// Number of continuation bytes after a lead byte, and the lead byte's payload bits.
bool readLead(unsigned char lead, int& continuation, char32_t& codePoint) {
    if (lead < 0x80) {
        continuation = 0;
        codePoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        codePoint = lead & 0x07u;
    } else {
        return false;
    }
    return true;
}

bool isShortestForm(char32_t codePoint, int continuation) {
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    return codePoint >= kSmallest[continuation];
}

void appendUtf16(char32_t codePoint, std::u16string& out) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    const char32_t offset = codePoint - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
}

// The reader switches modes on a 00 byte before it pairs bytes, so only characters
// U+0001..U+00FF survive the one-byte form; very short texts gain nothing from it.
bool compressible(const std::u16string& text) {
    if (text.size() <= 2) {
        return false;
    }
    return std::ranges::all_of(text, [](char16_t unit) { return unit != 0 && unit <= 0xFF; });
}

}  // namespace

void decodeUtf8(std::string_view utf8, std::u16string& out) {
    out.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        int continuation = 0;
        char32_t codePoint = 0;
        if (!readLead(static_cast<unsigned char>(utf8[i]), continuation, codePoint) ||
            utf8.size() - i <= static_cast<std::size_t>(continuation)) {
            throwMalformed();
        }
        for (int k = 1; k <= continuation; ++k) {
            const auto byte = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((byte & 0xC0) != 0x80) {
                throwMalformed();
            }
            codePoint = (codePoint << 6) | (byte & 0x3Fu);
        }
        if (!isShortestForm(codePoint, continuation) || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            throwMalformed();
        }
        if (codePoint == 0) {
            throw std::runtime_error("the text contains a NUL character");
        }
        if (codePoint == 0xFEFF && out.empty()) {
            throw std::runtime_error("the text starts with U+FEFF, which reads back as a marker");
        }
        appendUtf16(codePoint, out);
        i += static_cast<std::size_t>(continuation) + 1;
    }
}

void appendJetText(const std::u16string& text, std::vector<std::uint8_t>& out) {
    if (!compressible(text)) {
        appendUcs2(text, out);
        return;
    }
    out.push_back(0xFF);
    out.push_back(0xFE);
    for (char16_t unit : text) {
        out.push_back(static_cast<std::uint8_t>(unit));
    }
}

void appendUcs2(const std::u16string& text, std::vector<std::uint8_t>& out) {
    for (char16_t unit : text) {
        appendU16(out, static_cast<std::uint16_t>(unit));
    }
}

}  // namespace orvanta::jet
