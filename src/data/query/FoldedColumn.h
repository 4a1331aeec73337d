// A text column's values in folded form (TextFolding.h), made once per column and read by
// every query that compares or matches on it. Rows whose texts fold alike share a class,
// whose folded text is kept once: a column repeats its values (a brand, a region's code,
// a chain's name), and a text met before is not folded again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ClassTable.h"
#include "RowClasses.h"
#include "data/Table.h"

namespace orvanta {

class FoldedColumn {
  public:
    // The class of null rows; its text is empty, but an empty text has a class of its own.
    static constexpr std::uint32_t nullClass = ClassTable<std::string_view>::absent;

    FoldedColumn(const ColumnData& column, std::size_t rows);

    std::string_view text(std::size_t row) const { return classText(rowClasses_[row]); }
    std::uint32_t classOfRow(std::size_t row) const { return rowClasses_[row]; }
    // One more than the highest class.
    std::uint32_t classCount() const { return static_cast<std::uint32_t>(ends_.size() - 1); }
    std::string_view classText(std::uint32_t classId) const {
        return std::string_view(arena_).substr(ends_[classId], ends_[classId + 1] - ends_[classId]);
    }
    // The class of the rows whose folded text is `folded`; nullClass when no row's is.
    std::uint32_t find(std::string_view folded) const;

  private:
    std::uint32_t classOfFolded(std::string_view folded);

    std::string arena_;  // each class's folded text, end to end
    // Four bytes a class: a table's column holds fewer texts than that (see classOfFolded).
    std::vector<std::uint32_t> ends_;  // classCount() + 1 offsets into arena_, from 0
    RowClasses rowClasses_;
    ClassTable<std::string_view> classes_;
};

}  // namespace orvanta
