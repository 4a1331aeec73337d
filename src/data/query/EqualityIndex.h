// Sorts a column's rows into classes of equal values, so that an equality with a constant
// or a join key costs one hash lookup and hands back its rows, and a repeated comparison
// or a DISTINCT compares small integers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "CellComparison.h"
#include "ClassTable.h"
#include "FoldedColumn.h"
#include "WholeNumberRange.h"
#include "data/Table.h"

namespace orvanta {

class EqualityIndex {
  public:
    // The class of null rows, and the answer for a value that no row holds.
    static constexpr std::uint32_t noClass = 0;

    // `folded` is the column's folded form for a text column, null for a number column. A
    // text column's classes are its folded form's, and it must outlive the index.
    EqualityIndex(const ColumnData& column, std::size_t rows, const FoldedColumn* folded);

    std::uint32_t classOfRow(std::size_t row) const {
        return folded_ != nullptr ? folded_->classOfRow(row) : numberClassOfRow(row);
    }
    // Whether classOfRow reads a kept class (a text column's) rather than looking up the
    // row's value (a number column's).
    bool keepsRowClasses() const { return folded_ != nullptr; }
    // Rows whose value equals no other value, not even itself (NaN); noClass if none.
    std::uint32_t incomparableClass() const { return incomparableClass_; }
    std::uint32_t classCount() const {
        return static_cast<std::uint32_t>(postingStarts_.size() - 1);
    }
    // How many rows rowsOf(classId) holds, known without placing them.
    std::size_t rowCountOf(std::uint32_t classId) const;
    // The rows of a class, in table order. The first call places the rows of every class,
    // four bytes a row: only a join's probe and the narrowest equality on a number column
    // ask for them (TableFilter).
    std::span<const std::uint32_t> rowsOf(std::uint32_t classId) const;

    // A number column answers any value; a text column only texts, since many texts
    // ("12", "012", "12.0") equal one number.
    bool canLookUp(const Cell& value) const;
    // The class of the rows equal to `value`, noClass when no row is; nothing when `value`
    // cannot be compared with this column at all (a null, a NaN, a text that is no plain
    // decimal number against numbers), so that neither "=" nor "<>" holds. Needs canLookUp.
    std::optional<std::uint32_t> lookUp(const Cell& value) const;

  private:
    std::uint32_t numberClassOfRow(std::size_t row) const;
    std::uint32_t numberClass(double value) const;
    void countTextRows(std::size_t rows);
    void assignNumbers(std::size_t rows);
    std::uint32_t assignNumber(double value);
    bool holdsRows(std::uint32_t classId) const;
    void placePostings() const;

    const ColumnData* column_;
    std::size_t rows_;
    const FoldedColumn* folded_;
    // A number column's classes, found by value: by their place in the range of whole
    // numbers the column's values span, or else hashed, with the value of each (any for
    // noClass and the incomparable class). A row's class is looked up from its number,
    // which spares keeping one for every row.
    std::optional<WholeNumberRange> wholeRange_;
    std::vector<double> classValues_;
    ClassTable<double> numberClasses_;
    std::uint32_t incomparableClass_ = noClass;
    // Where each class's rows start in postingRows_, and their end; while the index is
    // built, the count of the rows of class c at c + 1.
    std::vector<std::uint32_t> postingStarts_;
    mutable std::vector<std::uint32_t> postingRows_;
    mutable bool placed_ = false;
};

}  // namespace orvanta
