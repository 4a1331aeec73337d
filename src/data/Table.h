// The decoded contents of a database file: tables held column by column, so that a
// directory of a hundred thousand agencies stays compact and a scan of one column
// touches only that column's memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FieldValue.h"

namespace orvanta {

// An Unreadable column stands for a column of a kind the reader cannot decode: it keeps
// its name and place in the table and holds only nulls, so that a query naming it can say
// why it cannot be read while the table's other columns read normally.
enum class ColumnType : std::uint8_t { Text = 0, Number = 1, Unreadable = 2 };

// One column's values. Text columns keep all their texts in one arena; number columns
// keep doubles. A null is marked in `nulls` whatever the type.
class ColumnData {
  public:
    ColumnData(std::string name, ColumnType type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    ColumnType type() const { return type_; }
    std::size_t size() const { return nulls_.size(); }

    // The most characters (UTF-16 units) a text column's definition allows its values;
    // noMaximum for a memo, a column of another kind or one whose values break it.
    static constexpr std::uint32_t noMaximum = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t maxCharacters() const { return maxCharacters_; }
    void setMaxCharacters(std::uint32_t characters) { maxCharacters_ = characters; }

    void appendNull();
    void appendText(std::string_view text);  // only for Text columns
    void appendNumber(double value);         // only for Number columns
    // Appends every row of `other`, a column of the same type, keeping the larger of the
    // two maximums. False, and nothing appended, when the texts of both would not fit one
    // arena.
    bool appendRowsOf(const ColumnData& other);
    // Room for `rows` values, of which the texts take `textBytes` in all.
    void reserve(std::size_t rows, std::size_t textBytes = 0);

    bool isNull(std::size_t row) const { return nulls_[row] != 0; }
    std::string_view text(std::size_t row) const;  // "" for null; Text columns only
    double number(std::size_t row) const { return numbers_[row]; }  // Number columns only
    FieldValue value(std::size_t row) const;

  private:
    std::string name_;
    ColumnType type_;
    std::uint32_t maxCharacters_ = noMaximum;
    std::vector<std::uint8_t> nulls_;
    std::string arena_;
    std::vector<std::uint32_t> ends_;  // end offset in arena_ of each row's text
    std::vector<double> numbers_;
};

class Table {
  public:
    explicit Table(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    std::size_t rowCount() const { return columns_.empty() ? 0 : columns_.front().size(); }
    std::size_t columnCount() const { return columns_.size(); }
    const ColumnData& column(std::size_t index) const { return columns_[index]; }
    ColumnData& column(std::size_t index) { return columns_[index]; }
    // The reference lasts only until the next addColumn, which may move the columns.
    ColumnData& addColumn(std::string name, ColumnType type);
    // Index of the column with this name, compared without regard to ASCII case; -1 if none.
    int findColumn(std::string_view name) const;

  private:
    std::string name_;
    std::vector<ColumnData> columns_;
};

class DecodedDatabase {
  public:
    Table& addTable(std::string name);
    const std::vector<Table>& tables() const { return tables_; }
    std::vector<Table>& tables() { return tables_; }
    // The table with this name, compared without regard to ASCII case; null if none.
    const Table* findTable(std::string_view name) const;

  private:
    std::vector<Table> tables_;
};

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace orvanta
