/*
 * Columns here read rows from memory held alive by shared owners, in one or more runs: the first
 * is kept apart, later ones are listed with the row each starts at. Joining two columns chains
 * their runs without copying a row, and place maps a row number back to its run. Tables and
 * databases then find columns and tables by name, ignoring ASCII case.
 */
#include "Table.h"

#include <algorithm>
#include <utility>

namespace orvanta {

ColumnData::ColumnData(std::string name, ColumnType type, const ColumnRows& rows,
                       std::shared_ptr<const void> owner, std::uint32_t maxCharacters)
    : name_(std::move(name)),
      type_(type),
      maxCharacters_(maxCharacters),
      size_(rows.count),
      first_(rows),
      owners_{std::move(owner)} {}

ColumnData ColumnData::joined(const ColumnData& front, const ColumnData& back) {
    // The name and type come from the front, so both columns must be of one type for the back's
    // rows to read properly.
    ColumnData whole = front;
    whole.maxCharacters_ = std::max(front.maxCharacters_, back.maxCharacters_);
    // The back's runs still point into its own memory, so its owners must come along.
    whole.owners_.insert(whole.owners_.end(), back.owners_.begin(), back.owners_.end());
    for (std::size_t r = 0; r < back.runCount(); ++r) {
        whole.addRun(back.run(r));
    }
    return whole;
}

// An empty first run gives way to the first run that has rows, so that a column whose
// first share was empty still reads on the fast path.
void ColumnData::addRun(const ColumnRows& rows) {
    if (rows.count == 0) {
        return;
    }
    if (size_ == 0) {
        first_ = rows;
    } else {
        // size_ is not yet raised, so it is the row this run starts at: after 3 rows, a run of 2
        // is stored with 3 and the size becomes 5.
        later_.push_back({size_, rows});
    }
    size_ += rows.count;
}

ColumnData::Place ColumnData::place(std::size_t row) const {
    // Finds the first run starting after the row; the one before it holds the row. With later runs
    // starting at 3 and 5, row 4 stops at 5, steps back to 3 and becomes row 1 of that run.
    auto run = std::upper_bound(later_.begin(), later_.end(), row,
                                [](std::size_t r, const LaterRun& l) { return r < l.firstRow; });
    --run;  // row >= first_.count, so some later run starts at or before it
    return {&run->rows, row - run->firstRow};
}

FieldValue ColumnData::value(std::size_t row) const {
    // Asked first, because a null row also has an entry, an empty text or a 0, that would pass for
    // a value.
    if (isNull(row)) {
        return FieldValue::null();
    }
    if (type_ == ColumnType::Text) {
        return FieldValue::text(std::string(text(row)));
    }
    return FieldValue::number(number(row));
}

void Table::addColumn(ColumnData column) {
    columns_.push_back(std::move(column));
}

int Table::findColumn(std::string_view name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // The first match wins if two names differ only in case.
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
    // Only A to Z change, so accented letters in UTF-8 match only in the same case.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    // Sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

}  // namespace orvanta
