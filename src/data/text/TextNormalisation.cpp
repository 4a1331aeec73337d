#include "TextNormalisation.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>

#include "Utf8.h"

namespace orvanta {
namespace {

// The lead byte of U+0300; continuation bytes are all below it.
constexpr unsigned char firstCombiningMarkLead = 0xCC;

icu::UnicodeString decoded(std::string_view text) {
    icu::UnicodeString units;
    std::size_t position = 0;
    while (position < text.size()) {
        units.append(static_cast<UChar32>(decodeUtf8(text, position)));
    }
    return units;
}

// A text ICU cannot normalise (it never fails on well-formed units but for lack of
// memory, which the next allocation reports) is left as it is.
icu::UnicodeString normalised(icu::UnicodeString units) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || nfc->isNormalized(units, status) || U_FAILURE(status)) {
        return units;
    }
    icu::UnicodeString composed = nfc->normalize(units, status);
    return U_SUCCESS(status) ? composed : units;
}

}  // namespace

bool isBelowCombiningMarks(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char byte) {
        return static_cast<unsigned char>(byte) >= firstCombiningMarkLead;
    });
}

std::u32string nfcCodePoints(std::string_view text) {
    const icu::UnicodeString units = normalised(decoded(text));
    std::u32string codePoints;
    codePoints.reserve(static_cast<std::size_t>(units.length()));
    for (int32_t i = 0; i < units.length();) {
        const UChar32 c = units.char32At(i);
        codePoints.push_back(static_cast<char32_t>(c));
        i += U16_LENGTH(c);
    }
    return codePoints;
}

std::string toNfc(std::string_view text) {
    if (isBelowCombiningMarks(text)) {
        return std::string(text);
    }
    std::string out;
    for (const char32_t c : nfcCodePoints(text)) {
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace orvanta
