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
#include <utility>
#include <vector>

#include "FieldValue.h"

namespace orvanta {

// An Unreadable column stands for a column of a kind the reader cannot decode: it keeps
// its name and place in the table and holds only nulls, so that a query naming it can say
// why it cannot be read while the table's other columns read normally.
enum class ColumnType : std::uint8_t { Text = 0, Number = 1, Unreadable = 2 };

// Where a run of a column's rows lies: in a built column's own storage, or in memory it
// shares with others, such as a decoder's sealed answer, read where it lies rather than
// copied.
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

// One column's values, as a table holds them: runs of rows (one per share of the table
// the decoders read) that lie in memory their owners keep alive, and that nothing changes
// once the column is made. Text columns keep each run's texts in one block; number
// columns keep doubles. A null is marked in `nulls` whatever the type. A copy shares the
// rows; a column is written by a ColumnBuilder.
class ColumnData {
  public:
    // The most characters (UTF-16 units) a text column's definition allows its values;
    // noMaximum for a memo, a column of another kind or one whose values break it.
    static constexpr std::uint32_t noMaximum = std::numeric_limits<std::uint32_t>::max();

    // A column of the `rows` that lie in memory `owner` keeps alive.
    ColumnData(std::string name, ColumnType type, const ColumnRows& rows,
               std::shared_ptr<const void> owner, std::uint32_t maxCharacters = noMaximum);
    // The rows of `front` and then those of `back`, a column of the same type, where they
    // lie, with the owners of both; it has the name of `front` and the larger maximum.
    static ColumnData joined(const ColumnData& front, const ColumnData& back);

    const std::string& name() const { return name_; }
    ColumnType type() const { return type_; }
    std::size_t size() const { return size_; }
    std::uint32_t maxCharacters() const { return maxCharacters_; }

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
    void addRun(const ColumnRows& rows);

    std::string name_;
    ColumnType type_;
    std::uint32_t maxCharacters_;
    std::size_t size_ = 0;
    ColumnRows first_;
    std::vector<LaterRun> later_;
    std::vector<std::shared_ptr<const void>> owners_;
};

class Table {
  public:
    explicit Table(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    std::size_t rowCount() const { return columns_.empty() ? 0 : columns_.front().size(); }
    std::size_t columnCount() const { return columns_.size(); }
    const ColumnData& column(std::size_t index) const { return columns_[index]; }
    void addColumn(ColumnData column);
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
