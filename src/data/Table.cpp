/*
 * Holds decoded tables column by column, each column a sequence of runs of rows lying in its own
 * vectors or in outside memory held through owners. Appending a row writes to the vectors and then
 * refreshes first_, the view of them, so both kinds of run are read in the same form. Rows of
 * another column are either copied or merely viewed. Tables and columns are found by name,
 * ignoring ASCII case.
 */
#include "Table.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace orvanta {

ColumnData::ColumnData(std::string name, ColumnType type) : name_(std::move(name)), type_(type) {
    if (type_ == ColumnType::Text) {
        // A text column keeps one more end than it has rows, so each row lies between two
        // neighbours: "ab" and "c" give 0, 2, 3.
        ends_.push_back(0);
    }
    viewOwnRows();
}

ColumnData::ColumnData(std::string name, ColumnType type, const ColumnRows& rows,
                       std::shared_ptr<const void> owner)
    : name_(std::move(name)),
      type_(type),
      size_(rows.count),
      first_(rows),
      owners_{std::move(owner)},
      ownFirst_(false) {}

ColumnData::ColumnData(const ColumnData& other)
    : name_(other.name_),
      type_(other.type_),
      maxCharacters_(other.maxCharacters_),
      size_(other.size_),
      first_(other.first_),
      later_(other.later_),
      owners_(other.owners_),
      ownFirst_(other.ownFirst_),
      nulls_(other.nulls_),
      text_(other.text_),
      ends_(other.ends_),
      numbers_(other.numbers_) {
    // The copied first_ still points into the other column's vectors; this turns it to the new
    // ones, unless the first run lies outside.
    viewOwnRows();
}

// A moved vector keeps its buffer, but the views are set afresh all the same rather than
// relying on it.
ColumnData::ColumnData(ColumnData&& other) noexcept
    : name_(std::move(other.name_)),
      type_(other.type_),
      maxCharacters_(other.maxCharacters_),
      size_(other.size_),
      first_(other.first_),
      later_(std::move(other.later_)),
      owners_(std::move(other.owners_)),
      ownFirst_(other.ownFirst_),
      nulls_(std::move(other.nulls_)),
      text_(std::move(other.text_)),
      ends_(std::move(other.ends_)),
      numbers_(std::move(other.numbers_)) {
    viewOwnRows();
}

ColumnData& ColumnData::operator=(const ColumnData& other) {
    if (this != &other) {
        *this = ColumnData(other);
    }
    return *this;
}

ColumnData& ColumnData::operator=(ColumnData&& other) noexcept {
    name_ = std::move(other.name_);
    type_ = other.type_;
    maxCharacters_ = other.maxCharacters_;
    size_ = other.size_;
    first_ = other.first_;
    later_ = std::move(other.later_);
    owners_ = std::move(other.owners_);
    ownFirst_ = other.ownFirst_;
    nulls_ = std::move(other.nulls_);
    text_ = std::move(other.text_);
    ends_ = std::move(other.ends_);
    numbers_ = std::move(other.numbers_);
    viewOwnRows();
    return *this;
}

// Must follow changes to the vectors, since growth may move their buffers and leave first_
// dangling. With later runs, size_ counts their rows too and is left alone.
void ColumnData::viewOwnRows() {
    if (!ownFirst_) {
        return;
    }
    first_ = {nulls_.data(), ends_.empty() ? nullptr : ends_.data(), text_.data(), numbers_.data(),
              nulls_.size()};
    if (later_.empty()) {
        size_ = nulls_.size();
    }
}

void ColumnData::appendNull() {
    nulls_.push_back(1);
    if (type_ == ColumnType::Text) {
        // A null repeats the last end, or stores 0 in a number column, so that the entries stay
        // aligned with the row numbers.
        ends_.push_back(static_cast<std::uint32_t>(text_.size()));
    } else if (type_ == ColumnType::Number) {
        numbers_.push_back(0);
    }
    viewOwnRows();
}

void ColumnData::appendText(std::string_view text) {
    nulls_.push_back(0);
    text_.insert(text_.end(), text.begin(), text.end());
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
    viewOwnRows();
}

// Adds bytes but no row; the span holds only until text_ next changes, so the row must be closed
// with appendWrittenText before another append.
std::span<char> ColumnData::textRoom(std::size_t bytes) {
    const std::size_t start = text_.size();
    text_.resize(start + bytes);
    return {text_.data() + start, bytes};
}

// The row's text must begin at the start of the room. With the last end at 10, a room of 8 and 3
// bytes used, the text shrinks from 18 to 13 bytes and 13 becomes the new end.
void ColumnData::appendWrittenText(std::size_t used) {
    text_.resize(ends_.back() + used);
    nulls_.push_back(0);
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
    viewOwnRows();
}

void ColumnData::appendNumber(double value) {
    nulls_.push_back(0);
    numbers_.push_back(value);
    viewOwnRows();
}

bool ColumnData::appendRowsOf(const ColumnData& other) {
    std::size_t textBytes = 0;
    for (std::size_t r = 0; r < other.runCount(); ++r) {
        textBytes += other.run(r).textBytes();
    }
    // Ends are 32-bit, so a larger total is refused, as is a column with owners; testing before
    // any change leaves the column as it was on false.
    if (!owners_.empty() || text_.size() + textBytes > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    maxCharacters_ = std::max(maxCharacters_, other.maxCharacters_);
    reserve(size_ + other.size_, text_.size() + textBytes);
    for (std::size_t r = 0; r < other.runCount(); ++r) {
        const ColumnRows& rows = other.run(r);
        const std::size_t base = text_.size();
        nulls_.insert(nulls_.end(), rows.nulls, rows.nulls + rows.count);
        if (type_ == ColumnType::Number) {
            numbers_.insert(numbers_.end(), rows.numbers, rows.numbers + rows.count);
        } else if (type_ == ColumnType::Text) {
            text_.insert(text_.end(), rows.text, rows.text + rows.textBytes());
            for (std::size_t row = 1; row <= rows.count; ++row) {
                // A run's ends count from its own text, so they shift by the bytes already here:
                // with 5 held, ends 0, 2, 6 append 7 and 11. The leading 0 is skipped, as the last
                // end held marks that start.
                ends_.push_back(static_cast<std::uint32_t>(base + rows.ends[row]));
            }
        }
    }
    viewOwnRows();
    return true;
}

bool ColumnData::shareRowsOf(const ColumnData& other) {
    if (other.owners_.empty()) {
        return appendRowsOf(other);
    }
    maxCharacters_ = std::max(maxCharacters_, other.maxCharacters_);
    // Sharing the owners keeps their memory alive after the other column goes; only the run
    // descriptions are copied, not the rows.
    owners_.insert(owners_.end(), other.owners_.begin(), other.owners_.end());
    for (std::size_t r = 0; r < other.runCount(); ++r) {
        addRun(other.run(r));
    }
    return true;
}

// An empty first run gives way to the first run that has rows, so that a column whose
// first share was empty still reads on the fast path.
void ColumnData::addRun(const ColumnRows& rows) {
    if (rows.count == 0) {
        return;
    }
    if (size_ == 0) {
        first_ = rows;
        ownFirst_ = false;
    } else {
        later_.push_back({size_, rows});
    }
    size_ += rows.count;
}

ColumnData::Place ColumnData::place(std::size_t row) const {
    // Later runs are in order of first row, each starting at the size before it was added. With
    // starts 100 and 150, row 120 finds 150, steps back to 100 and is row 20 there.
    auto run = std::upper_bound(later_.begin(), later_.end(), row,
                                [](std::size_t r, const LaterRun& l) { return r < l.firstRow; });
    --run;  // row >= first_.count, so some later run starts at or before it
    return {&run->rows, row - run->firstRow};
}

void ColumnData::reserve(std::size_t rows, std::size_t textBytes) {
    nulls_.reserve(rows);
    if (type_ == ColumnType::Text) {
        ends_.reserve(rows + 1);
        text_.reserve(textBytes);
    } else if (type_ == ColumnType::Number) {
        numbers_.reserve(rows);
    }
    viewOwnRows();
}

FieldValue ColumnData::value(std::size_t row) const {
    if (isNull(row)) {
        return FieldValue::null();
    }
    if (type_ == ColumnType::Text) {
        return FieldValue::text(std::string(text(row)));
    }
    return FieldValue::number(number(row));
}

ColumnData& Table::addColumn(std::string name, ColumnType type) {
    return columns_.emplace_back(std::move(name), type);
}

ColumnData& Table::addColumn(ColumnData column) {
    return columns_.emplace_back(std::move(column));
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

// Only A to Z fold, so the bytes of accented UTF-8 letters must match exactly. Comparing sizes
// first keeps std::equal from reading past b.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

}  // namespace orvanta
