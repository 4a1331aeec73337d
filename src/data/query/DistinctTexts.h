// The distinct texts of a text column, found in one pass and kept: each row gets the class
// of its text as it is, and each class the first row that holds it. Folding (FoldedColumn)
// and Spanish sort keys (SortRanks) then work once per distinct text rather than once per
// row, and neither hashes the column's texts again: a column repeats its values (a brand,
// a region's code, a chain's name).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "RowClasses.h"
#include "data/Table.h"

namespace orvanta {

class DistinctTexts {
  public:
    // The class of null rows; an empty text has a class of its own.
    static constexpr std::uint32_t nullClass = 0;

    // The first `rows` rows of the column; classOfRow(row) is row `row`'s.
    DistinctTexts(const ColumnData& column, std::size_t rows);
    // Only the rows listed, at the cost of those alone: classOfRow(i) is the class of row
    // rowNumbers[i].
    DistinctTexts(const ColumnData& column, std::span<const std::uint32_t> rowNumbers);

    std::size_t rowCount() const { return rowCount_; }
    std::uint32_t classOfRow(std::size_t row) const { return rowClasses_[row]; }
    // One more than the highest class.
    std::uint32_t classCount() const { return static_cast<std::uint32_t>(firstRows_.size()); }
    // The text of a class other than nullClass.
    std::string_view classText(std::uint32_t classId) const {
        return column_->text(firstRows_[classId]);
    }

  private:
    template <typename RowAt>
    void collect(RowAt rowAt);

    const ColumnData* column_;
    std::size_t rowCount_;
    RowClasses rowClasses_;
    // The column's row holding each class's text, by class; nullClass's is unused. Four
    // bytes a class spare the sixteen of a kept text view.
    std::vector<std::uint32_t> firstRows_;
};

}  // namespace orvanta
