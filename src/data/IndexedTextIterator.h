// The iterator of a sequence of texts read by position, as TextList and TextsView are.
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>

namespace orvanta {

// A pointer to the sequence and a position in it. The sequence is not owned, so it must outlive
// the iterator and stay at its address. Each read asks the sequence again and hands back a view by
// value, which is why there is no pointer type and the reference type is no real reference.
template <typename Texts>
class IndexedTextIterator {
  public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    // Tied to no sequence: it can be assigned to, but must not be dereferenced.
    IndexedTextIterator() = default;
    IndexedTextIterator(const Texts* texts, std::size_t position)
        : texts_(texts), position_(position) {}

    std::string_view operator*() const { return (*texts_)[position_]; }
    std::string_view operator[](difference_type offset) const { return *(*this + offset); }
    IndexedTextIterator& operator++() { return *this += 1; }
    // The moved copy is made first, then swapped in, and the old position is returned.
    IndexedTextIterator operator++(int) { return std::exchange(*this, *this + 1); }
    IndexedTextIterator& operator--() { return *this -= 1; }
    IndexedTextIterator operator--(int) { return std::exchange(*this, *this - 1); }
    IndexedTextIterator& operator+=(difference_type offset) {
        // Added as signed numbers so that a negative offset steps back: 5 and -2 give 3. The range
        // is not checked.
        position_ = static_cast<std::size_t>(static_cast<difference_type>(position_) + offset);
        return *this;
    }
    IndexedTextIterator& operator-=(difference_type offset) { return *this += -offset; }
    friend IndexedTextIterator operator+(IndexedTextIterator at, difference_type offset) {
        return at += offset;
    }
    friend IndexedTextIterator operator+(difference_type offset, IndexedTextIterator at) {
        return at += offset;
    }
    friend IndexedTextIterator operator-(IndexedTextIterator at, difference_type offset) {
        return at -= offset;
    }
    friend difference_type operator-(const IndexedTextIterator& a, const IndexedTextIterator& b) {
        // Converted before subtracting, so 2 minus 5 is -3 and does not wrap round.
        return static_cast<difference_type>(a.position_) -
               static_cast<difference_type>(b.position_);
    }
    friend bool operator==(const IndexedTextIterator& a, const IndexedTextIterator& b) {
        // The sequence is not compared, so the answer means something only for two iterators over
        // the same one.
        return a.position_ == b.position_;
    }
    friend auto operator<=>(const IndexedTextIterator& a, const IndexedTextIterator& b) {
        return a.position_ <=> b.position_;
    }

  private:
    const Texts* texts_ = nullptr;
    std::size_t position_ = 0;
};

}  // namespace orvanta
