#include "AccentFolding.h"

namespace orvanta {
namespace {

// The ten vowels are all two-byte UTF-8 sequences led by 0xC3; a 0xC3 byte always
// starts a sequence, so matching byte pairs never splits a character.
constexpr unsigned char accentedVowelLead = 0xC3;

char plainCapitalOf(unsigned char second) {
    switch (second) {
        case 0xA1:  // á
        case 0x81:  // Á
            return 'A';
        case 0xA9:  // é
        case 0x89:  // É
            return 'E';
        case 0xAD:  // í
        case 0x8D:  // Í
            return 'I';
        case 0xB3:  // ó
        case 0x93:  // Ó
            return 'O';
        case 0xBA:  // ú
        case 0x9A:  // Ú
            return 'U';
        default:
            return '\0';
    }
}

}  // namespace

std::string foldAccentedVowels(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) == accentedVowelLead && i + 1 < text.size()) {
            if (const char plain = plainCapitalOf(static_cast<unsigned char>(text[i + 1]))) {
                folded.push_back(plain);
                ++i;
                continue;
            }
        }
        folded.push_back(text[i]);
    }
    return folded;
}

}  // namespace orvanta
