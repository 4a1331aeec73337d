/*
 * Stores one number per row at a width shared by all rows, and rewrites the whole array wider when
 * a number does not fit.
 */
#include "RowClasses.h"

#include <limits>

namespace orvanta {

void RowClasses::set(std::size_t row, std::uint32_t classId) {
    if (width_ == 1 && classId > std::numeric_limits<std::uint8_t>::max()) {
        // From one byte, 300 widens to two, while 70,000 goes straight to four and saves a second
        // rewrite.
        widen(classId > std::numeric_limits<std::uint16_t>::max() ? 4 : 2);
    } else if (width_ == 2 && classId > std::numeric_limits<std::uint16_t>::max()) {
        widen(4);
    }
    write(bytes_, width_, row, classId);
}

void RowClasses::write(std::vector<std::uint8_t>& bytes, std::size_t width, std::size_t row,
                       std::uint32_t classId) {
    if (width == 1) {
        bytes[row] = static_cast<std::uint8_t>(classId);
    } else if (width == 2) {
        const auto word = static_cast<std::uint16_t>(classId);
        std::memcpy(bytes.data() + row * 2, &word, 2);
    } else {
        std::memcpy(bytes.data() + row * 4, &classId, 4);
    }
}

// Rewrites every row in `width` bytes; the width only grows, so this happens at most
// twice.
void RowClasses::widen(std::size_t width) {
    const std::size_t rows = bytes_.size() / width_;
    std::vector<std::uint8_t> wider(rows * width, 0);
    for (std::size_t row = 0; row < rows; ++row) {
        // Old values are read through operator[], which goes by width_ and bytes_, so both change
        // only after the loop.
        write(wider, width, row, (*this)[row]);
    }
    bytes_.swap(wider);
    width_ = width;
}

}  // namespace orvanta
