#include "Utf8Checks.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Utf8.h"

namespace orvanta {
namespace {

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
