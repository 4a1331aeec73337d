/*
 * Each text is the stretch of one buffer between two neighbouring end offsets, so an append adds
 * characters and then the offset where they stop. The appending methods first go through makeRoom,
 * which keeps the buffer within the 32 bits of an offset.
 */
#include "TextList.h"

#include <limits>
#include <new>

namespace orvanta {

TextList::TextList(std::initializer_list<std::string_view> texts) {
    reserve(texts.size());
    for (std::string_view text : texts) {
        push_back(text);
    }
}

void TextList::reserve(std::size_t texts, std::size_t characters) {
    ends_.reserve(texts);
    characters_.reserve(characters);
}

void TextList::push_back(std::string_view text) {
    makeRoom(text.size());
    characters_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(characters_.size()));
}

void TextList::pushJoined(std::string_view first, char separator, std::string_view second) {
    makeRoom(first.size() + 1 + second.size());
    characters_.append(first);
    characters_.push_back(separator);
    characters_.append(second);
    ends_.push_back(static_cast<std::uint32_t>(characters_.size()));
}

void TextList::makeRoom(std::size_t characters) {
    // Subtracting cannot wrap, as the size held has passed this check before: with 4294967290
    // characters held, 5 more fit and 6 throw.
    if (characters > std::numeric_limits<std::uint32_t>::max() - characters_.size()) {
        throw std::bad_alloc();
    }
}

void TextList::append(const TextList& other) {
    const std::size_t base = characters_.size();
    makeRoom(other.characters_.size());
    // `other` may be this very list: its texts are counted before any is added.
    const std::size_t count = other.ends_.size();
    // Reserved before the characters grow, so that a failed allocation leaves the list unchanged
    // and the loop below cannot throw.
    ends_.reserve(ends_.size() + count);
    characters_.append(other.characters_);
    for (std::size_t i = 0; i < count; ++i) {
        // Offsets in `other` count from its own start: ends 2 and 5 appended to themselves add 7
        // and 10.
        ends_.push_back(static_cast<std::uint32_t>(base + other.ends_[i]));
    }
}

std::span<char> TextList::appendUnwritten(std::span<const std::uint32_t> lengths) {
    std::size_t total = 0;
    for (const std::uint32_t length : lengths) {
        total += length;
    }
    makeRoom(total);
    const std::size_t start = characters_.size();
    ends_.reserve(ends_.size() + lengths.size());
    characters_.resize(start + total);
    std::size_t end = start;
    for (const std::uint32_t length : lengths) {
        end += length;
        ends_.push_back(static_cast<std::uint32_t>(end));
    }
    // Points into the buffer, so it holds only until the list next changes. Lengths 3, 0 and 2
    // after 5 characters give ends 8, 8 and 10.
    return std::span<char>(characters_).subspan(start, total);
}

void TextList::clear() {
    characters_.clear();
    ends_.clear();
}

}  // namespace orvanta
