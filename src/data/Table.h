// The decoded contents of a database file: tables held column by column, so that a
// directory of a hundred thousand agencies stays compact and a scan of one column
// touches only that column's memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FieldValue.h"

namespace orvanta {

// An Unreadable column stands for a column of a kind the reader cannot decode: it keeps
// its name and place in the table and holds only nulls, so that a query naming it can say
// why it cannot be read while the table's other columns read normally.
enum class ColumnType : std::uint8_t { Text = 0, Number = 1, Unreadable = 2 };

// Where a run of a column's rows lies: in the column's own vectors while it is being
// built, or in memory it shares with others, such as a decoder's sealed answer, read
// where it lies rather than copied.
struct ColumnRows {
    const std::uint8_t* nulls = nullptr;  // per row: 1 for a null, else 0
    const std::uint32_t* ends = nullptr;  // Text: count + 1 offsets into `text`, from 0
    const char* text = nullptr;
    const double* numbers = nullptr;  // Number: per row, 0 for a null
    std::size_t count = 0;

    // The extra leading offset spares every read a test for the first row.
    std::string_view textAt(std::size_t row) const {
        return {text + ends[row], ends[row + 1] - ends[row]};
    }
    std::size_t textBytes() const { return ends == nullptr ? 0 : ends[count]; }
};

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

// One column's values. Text columns keep all their texts in one block; number columns
// keep doubles. A null is marked in `nulls` whatever the type. A column built here keeps
// its rows in its own vectors; one read from a decoder's answer keeps runs of rows where
// they lie (one run per share of the table the decoders read), with their owners.
class ColumnData {
  public:
    ColumnData(std::string name, ColumnType type);
    // A column of the `rows` that lie in memory `owner` keeps alive.
    ColumnData(std::string name, ColumnType type, const ColumnRows& rows,
               std::shared_ptr<const void> owner);
    ColumnData(const ColumnData& other);
    ColumnData(ColumnData&& other) noexcept;
    ColumnData& operator=(const ColumnData& other);
    ColumnData& operator=(ColumnData&& other) noexcept;
    ~ColumnData() = default;

    const std::string& name() const { return name_; }
    ColumnType type() const { return type_; }
    std::size_t size() const { return size_; }

    // The most characters (UTF-16 units) a text column's definition allows its values;
    // noMaximum for a memo, a column of another kind or one whose values break it.
    static constexpr std::uint32_t noMaximum = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t maxCharacters() const { return maxCharacters_; }
    void setMaxCharacters(std::uint32_t characters) { maxCharacters_ = characters; }

    // Only for a column built here and holding no shared rows.
    void appendNull();
    void appendText(std::string_view text);  // only for Text columns
    // A text written where it stays, for Text columns: room for `bytes` bytes after the
    // column's texts, valid until the column next changes, of which appendWrittenText
    // keeps the first `used` as the next row's value.
    std::span<char> textRoom(std::size_t bytes);
    void appendWrittenText(std::size_t used);
    void appendNumber(double value);  // only for Number columns
    // Copies every row of `other`, a column of the same type, keeping the larger of the
    // two maximums. False, and nothing appended, when the texts of both would not fit one
    // block, or when this column holds shared rows.
    bool appendRowsOf(const ColumnData& other);
    // Appends the rows of `other`, a column of the same type, keeping the larger of the
    // two maximums: shared rows stay where they lie, with their owners; rows of its own
    // are copied as appendRowsOf does, with its false.
    bool shareRowsOf(const ColumnData& other);
    // Room for `rows` values, of which the texts take `textBytes` in all.
    void reserve(std::size_t rows, std::size_t textBytes = 0);

    bool isNull(std::size_t row) const {
        if (row < first_.count) [[likely]] {
            return first_.nulls[row] != 0;
        }
        const Place at = place(row);
        return at.rows->nulls[at.row] != 0;
    }
    // "" for null; Text columns only.
    std::string_view text(std::size_t row) const {
        if (row < first_.count) [[likely]] {
            return first_.textAt(row);
        }
        const Place at = place(row);
        return at.rows->textAt(at.row);
    }
    // Number columns only.
    double number(std::size_t row) const {
        if (row < first_.count) [[likely]] {
            return first_.numbers[row];
        }
        const Place at = place(row);
        return at.rows->numbers[at.row];
    }
    FieldValue value(std::size_t row) const;

    // The runs of rows, in order, as the wire format writes them.
    std::size_t runCount() const { return 1 + later_.size(); }
    const ColumnRows& run(std::size_t index) const {
        return index == 0 ? first_ : later_[index - 1].rows;
    }

  private:
    struct LaterRun {
        std::size_t firstRow;
        ColumnRows rows;
    };
    struct Place {
        const ColumnRows* rows;
        std::size_t row;
    };
    Place place(std::size_t row) const;
    void viewOwnRows();
    void addRun(const ColumnRows& rows);

    std::string name_;
    ColumnType type_;
    std::uint32_t maxCharacters_ = noMaximum;
    std::size_t size_ = 0;
    ColumnRows first_;
    std::vector<LaterRun> later_;
    std::vector<std::shared_ptr<const void>> owners_;
    bool ownFirst_ = true;  // whether first_ views the vectors below
    std::vector<std::uint8_t> nulls_;
    std::vector<char, UninitialisedAllocator<char>> text_;
    std::vector<std::uint32_t> ends_;  // as ColumnRows::ends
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
    ColumnData& addColumn(ColumnData column);
    // Index of the column with this name, compared without regard to ASCII case; -1 if none.
    int findColumn(std::string_view name) const;
    // The rows the file's own definition of the table counts, 0 where it keeps no count: a
    // reading that gives fewer has lost some. Files may count fewer than they hold.
    std::size_t countedRows() const { return countedRows_; }
    void setCountedRows(std::size_t rows) { countedRows_ = rows; }

  private:
    std::string name_;
    std::vector<ColumnData> columns_;
    std::size_t countedRows_ = 0;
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
