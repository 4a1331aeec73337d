/*
 * Collects a column's rows in parallel arrays: a null flag per row, plus one running text buffer
 * with its end offsets, or one double per row. Each append grows the arrays its type uses by one
 * row, so a row number fits them all. Building moves them into shared storage that the finished
 * column keeps alive.
 */
#include "ColumnBuilder.h"

#include <utility>

namespace orvanta {

ColumnBuilder::ColumnBuilder(std::string name, ColumnType type)
    : name_(std::move(name)), type_(type) {
    if (type_ == ColumnType::Text) {
        // With this leading 0, row r spans ends[r] to ends[r + 1]: "ab", null, "c" give ends 0, 2,
        // 2, 3.
        own_.ends.push_back(0);
    }
}

void ColumnBuilder::appendNull() {
    own_.nulls.push_back(1);
    if (type_ == ColumnType::Text) {
        own_.ends.push_back(static_cast<std::uint32_t>(own_.text.size()));
    } else if (type_ == ColumnType::Number) {
        own_.numbers.push_back(0);
    }
}

void ColumnBuilder::appendText(std::string_view text) {
    own_.nulls.push_back(0);
    own_.text.insert(own_.text.end(), text.begin(), text.end());
    own_.ends.push_back(static_cast<std::uint32_t>(own_.text.size()));
}

std::span<char> ColumnBuilder::textRoom(std::size_t bytes) {
    const std::size_t start = own_.text.size();
    own_.text.resize(start + bytes);
    return {own_.text.data() + start, bytes};
}

void ColumnBuilder::appendWrittenText(std::size_t used) {
    // textRoom leaves ends alone, so its last entry is still where the room began: with 5 there,
    // 10 bytes of room and 3 used, the text shrinks from 15 to 8.
    own_.text.resize(own_.ends.back() + used);
    own_.nulls.push_back(0);
    own_.ends.push_back(static_cast<std::uint32_t>(own_.text.size()));
}

void ColumnBuilder::appendNumber(double value) {
    own_.nulls.push_back(0);
    own_.numbers.push_back(value);
}

void ColumnBuilder::reserve(std::size_t rows, std::size_t textBytes) {
    own_.nulls.reserve(rows);
    if (type_ == ColumnType::Text) {
        own_.ends.reserve(rows + 1);
        own_.text.reserve(textBytes);
    } else if (type_ == ColumnType::Number) {
        own_.numbers.reserve(rows);
    }
}

ColumnRows ColumnBuilder::rowsIn(const Storage& storage) {
    return {storage.nulls.data(), storage.ends.empty() ? nullptr : storage.ends.data(),
            storage.text.data(), storage.numbers.data(), storage.nulls.size()};
}

ColumnData ColumnBuilder::build() && {
    auto kept = std::make_shared<const Storage>(std::move(own_));
    // Taken after the move, so the pointers refer to the storage that kept owns.
    const ColumnRows rows = rowsIn(*kept);
    return {std::move(name_), type_, rows, std::move(kept), maxCharacters_};
}

}  // namespace orvanta
