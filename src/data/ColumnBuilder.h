// Writes one column row by row, in storage of its own, until it becomes the column a
// table holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Table.h"

namespace orvanta {

// Gives new elements no value of their own: the room a text is written into is not
// cleared first, since the text then fills what it keeps of it.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    using value_type = T;
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    explicit UninitialisedAllocator(const UninitialisedAllocator<U>& /*other*/) {}

    template <typename U>
    void construct(U* place) {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

class ColumnBuilder {
  public:
    ColumnBuilder(std::string name, ColumnType type);

    const std::string& name() const { return name_; }
    ColumnType type() const { return type_; }
    std::size_t size() const { return own_.nulls.size(); }
    void setMaxCharacters(std::uint32_t characters) { maxCharacters_ = characters; }

    void appendNull();
    void appendText(std::string_view text);  // only for Text columns
    // A text written where it stays, for Text columns: room for `bytes` bytes after the
    // column's texts, valid until the column next changes, of which appendWrittenText
    // keeps the first `used` as the next row's value.
    std::span<char> textRoom(std::size_t bytes);
    void appendWrittenText(std::size_t used);
    void appendNumber(double value);  // only for Number columns
    // Room for `rows` values, of which the texts take `textBytes` in all.
    void reserve(std::size_t rows, std::size_t textBytes = 0);

    // The rows written so far, valid until the column next changes.
    ColumnRows rows() const { return rowsIn(own_); }
    // The column of the rows written, which keeps the builder's storage: nothing is copied.
    ColumnData build() &&;

  private:
    // What the built column keeps alive; moved there whole, so its rows stay where the
    // builder wrote them.
    struct Storage {
        std::vector<std::uint8_t> nulls;
        std::vector<char, UninitialisedAllocator<char>> text;
        std::vector<std::uint32_t> ends;  // as ColumnRows::ends
        std::vector<double> numbers;
    };
    static ColumnRows rowsIn(const Storage& storage);

    std::string name_;
    ColumnType type_;
    std::uint32_t maxCharacters_ = ColumnData::noMaximum;
    Storage own_;
};

}  // namespace orvanta
