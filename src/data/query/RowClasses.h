// A small number for each row of a column (the class of its value, its rank), in as few
// bytes as the highest needs: a column of half a million rows with a few dozen values
// takes one byte a row, one with a few hundred two, and only one with more than 65,535
// values four.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace orvanta {

class RowClasses {
  public:
    // `rows` rows, all of class 0.
    explicit RowClasses(std::size_t rows) : bytes_(rows, 0) {}

    std::uint32_t operator[](std::size_t row) const {
        switch (width_) {
            case 1:
                return bytes_[row];
            case 2:
                return read<std::uint16_t>(row);
            default:
                return read<std::uint32_t>(row);
        }
    }
    void set(std::size_t row, std::uint32_t classId);

  private:
    template <typename Word>
    std::uint32_t read(std::size_t row) const {
        Word word;
        std::memcpy(&word, bytes_.data() + row * sizeof(Word), sizeof(Word));
        return word;
    }
    static void write(std::vector<std::uint8_t>& bytes, std::size_t width, std::size_t row,
                      std::uint32_t classId);
    void widen(std::size_t width);

    std::vector<std::uint8_t> bytes_;
    std::size_t width_ = 1;
};

}  // namespace orvanta
