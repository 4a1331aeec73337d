// Texts kept end to end in one buffer. A list of a hundred thousand entries then costs
// its characters and a four-byte offset each, instead of a string object and, for most
// entries, an allocation each. A list past 4 GiB of text does not fit: std::bad_alloc.
//
// A list may instead view a decoded text column at chosen rows (TextList::viewOf): a
// search's result then costs its row numbers, shared by its columns, not a copy of its
// texts. A view reads exactly as the copy would; the first change to it copies the texts
// into the list's own buffer, so that nothing that changes a list sees the difference.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvanta {

class ColumnData;

class TextList {
  public:
    class const_iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const TextList* list, std::size_t position)
            : list_(list), position_(position) {}

        std::string_view operator*() const { return (*list_)[position_]; }
        std::string_view operator[](difference_type offset) const { return *(*this + offset); }
        const_iterator& operator++() { return *this += 1; }
        const_iterator operator++(int) { return std::exchange(*this, *this + 1); }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int) { return std::exchange(*this, *this - 1); }
        const_iterator& operator+=(difference_type offset) {
            position_ = static_cast<std::size_t>(static_cast<difference_type>(position_) + offset);
            return *this;
        }
        const_iterator& operator-=(difference_type offset) { return *this += -offset; }
        friend const_iterator operator+(const_iterator at, difference_type offset) {
            return at += offset;
        }
        friend const_iterator operator+(difference_type offset, const_iterator at) {
            return at += offset;
        }
        friend const_iterator operator-(const_iterator at, difference_type offset) {
            return at -= offset;
        }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.position_) -
                   static_cast<difference_type>(b.position_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.position_ == b.position_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.position_ <=> b.position_;
        }

      private:
        const TextList* list_ = nullptr;
        std::size_t position_ = 0;
    };
    using value_type = std::string_view;
    using size_type = std::size_t;
    using iterator = const_iterator;

    TextList() = default;
    TextList(std::initializer_list<std::string_view> texts);
    // The texts of `column`, a text column, at `rows` in their order ("" for a null). The
    // list keeps both alive, and with them whatever keeps their memory (an aliasing
    // pointer may keep the column's table); every row must lie within the column.
    static TextList viewOf(std::shared_ptr<const ColumnData> column,
                           std::shared_ptr<const std::vector<std::uint32_t>> rows);

    std::size_t size() const { return viewedRows_ ? viewedRows_->size() : ends_.size(); }
    bool empty() const { return size() == 0; }
    // Whether the list views a column rather than holding its texts.
    bool isView() const { return viewedRows_ != nullptr; }
    // Text `index`, which must exist; valid until the list changes.
    std::string_view operator[](std::size_t index) const;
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
    std::size_t characterCount() const;
    void clear();

    // Equal texts in the same order, whether held or viewed.
    friend bool operator==(const TextList& a, const TextList& b);

  private:
    std::string characters_;
    // Checks, before anything is appended, that `characters` more still fit the offsets.
    void makeRoom(std::size_t characters);
    // Turns a view into a list holding its own copy of the texts, before it changes.
    void ownTexts();

    std::vector<std::uint32_t> ends_;  // where each text ends in characters_
    // A view: the column and its rows; both null for a list of its own texts.
    std::shared_ptr<const ColumnData> viewedColumn_;
    std::shared_ptr<const std::vector<std::uint32_t>> viewedRows_;
};

}  // namespace orvanta
