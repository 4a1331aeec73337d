#include "Table.h"

#include <algorithm>
#include <limits>

namespace orvanta {

void ColumnData::appendNull() {
    nulls_.push_back(1);
    if (type_ == ColumnType::Text) {
        ends_.push_back(static_cast<std::uint32_t>(arena_.size()));
    } else {
        numbers_.push_back(0);
    }
}

void ColumnData::appendText(std::string_view text) {
    nulls_.push_back(0);
    arena_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(arena_.size()));
}

void ColumnData::appendNumber(double value) {
    nulls_.push_back(0);
    numbers_.push_back(value);
}

bool ColumnData::appendRowsOf(const ColumnData& other) {
    const std::size_t base = arena_.size();
    if (base + other.arena_.size() > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    maxCharacters_ = std::max(maxCharacters_, other.maxCharacters_);
    nulls_.insert(nulls_.end(), other.nulls_.begin(), other.nulls_.end());
    numbers_.insert(numbers_.end(), other.numbers_.begin(), other.numbers_.end());
    arena_.append(other.arena_);
    ends_.reserve(ends_.size() + other.ends_.size());
    for (const std::uint32_t end : other.ends_) {
        ends_.push_back(static_cast<std::uint32_t>(base + end));
    }
    return true;
}

void ColumnData::reserve(std::size_t rows, std::size_t textBytes) {
    nulls_.reserve(rows);
    if (type_ == ColumnType::Text) {
        ends_.reserve(rows);
        arena_.reserve(textBytes);
    } else {
        numbers_.reserve(rows);
    }
}

std::string_view ColumnData::text(std::size_t row) const {
    const std::uint32_t begin = row == 0 ? 0 : ends_[row - 1];
    return std::string_view(arena_).substr(begin, ends_[row] - begin);
}

FieldValue ColumnData::value(std::size_t row) const {
    if (isNull(row)) {
        return FieldValue::null();
    }
    if (type_ == ColumnType::Text) {
        return FieldValue::text(std::string(text(row)));
    }
    return FieldValue::number(numbers_[row]);
}

ColumnData& Table::addColumn(std::string name, ColumnType type) {
    return columns_.emplace_back(std::move(name), type);
}

int Table::findColumn(std::string_view name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (equalsIgnoringAsciiCase(columns_[i].name(), name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Table& DecodedDatabase::addTable(std::string name) {
    return tables_.emplace_back(std::move(name));
}

const Table* DecodedDatabase::findTable(std::string_view name) const {
    auto it = std::find_if(tables_.begin(), tables_.end(),
                           [&](const Table& t) { return equalsIgnoringAsciiCase(t.name(), name); });
    return it == tables_.end() ? nullptr : &*it;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

}  // namespace orvanta
