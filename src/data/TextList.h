// Texts kept end to end in one buffer. A list of a hundred thousand entries then costs
// its characters and a four-byte offset each, instead of a string object and, for most
// entries, an allocation each. A list past 4 GiB of text does not fit: std::bad_alloc.
// A copy copies the texts; TextsView shares texts that no one changes any more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "IndexedTextIterator.h"

namespace orvanta {

class TextList {
  public:
    using const_iterator = IndexedTextIterator<TextList>;
    using value_type = std::string_view;
    using size_type = std::size_t;
    using iterator = const_iterator;

    TextList() = default;
    TextList(std::initializer_list<std::string_view> texts);

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return size() == 0; }
    // Text `index`, which must exist; valid until the list changes.
    std::string_view operator[](std::size_t index) const {
        const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(characters_).substr(begin, ends_[index] - begin);
    }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void push_back(std::string_view text);
    // Appends one text made of `first`, `separator` and `second`.
    void pushJoined(std::string_view first, char separator, std::string_view second);
    void append(const TextList& other);
    // Appends one text of each length, its characters left for the caller to write: the
    // span covers them, end to end in order, and holds zeros until then.
    std::span<char> appendUnwritten(std::span<const std::uint32_t> lengths);
    // Room for `texts` in all, whose characters take `characters`.
    void reserve(std::size_t texts, std::size_t characters = 0);
    // The characters of every text together.
    std::size_t characterCount() const { return characters_.size(); }
    void clear();

    // Equal texts in the same order.
    friend bool operator==(const TextList& a, const TextList& b) = default;

  private:
    // Checks, before anything is appended, that `characters` more still fit the offsets.
    void makeRoom(std::size_t characters);

    std::string characters_;
    std::vector<std::uint32_t> ends_;  // where each text ends in characters_
};

}  // namespace orvanta
