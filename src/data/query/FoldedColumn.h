// A text column's values in folded form (TextFolding.h), made once per column and read by
// every query that compares or matches on it. Texts that fold alike share a class, whose
// folded text is kept once; each of the column's distinct texts (DistinctTexts) is folded
// once, and a row's class is its distinct text's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ClassTable.h"
#include "DistinctTexts.h"

namespace orvanta {

class FoldedColumn {
  public:
    // The class of null rows; its text is empty, but an empty text has a class of its own.
    static constexpr std::uint32_t nullClass = ClassTable<std::string_view>::absent;

    // `distinct` must outlive the folded column, which reads its rows' classes.
    explicit FoldedColumn(const DistinctTexts& distinct);

    std::string_view text(std::size_t row) const { return classText(classOfRow(row)); }
    std::uint32_t classOfRow(std::size_t row) const {
        return classOfDistinct_[distinct_->classOfRow(row)];
    }
    // One more than the highest class.
    std::uint32_t classCount() const { return static_cast<std::uint32_t>(ends_.size() - 1); }
    std::string_view classText(std::uint32_t classId) const {
        return std::string_view(arena_).substr(ends_[classId], ends_[classId + 1] - ends_[classId]);
    }
    // The class of the rows whose folded text is `folded`; nullClass when no row's is.
    std::uint32_t find(std::string_view folded) const;

  private:
    std::uint32_t classOfFolded(std::string_view folded);

    const DistinctTexts* distinct_;
    std::string arena_;  // each class's folded text, end to end
    // Four bytes a class: a table's column holds fewer texts than that (see classOfFolded).
    std::vector<std::uint32_t> ends_;  // classCount() + 1 offsets into arena_, from 0
    // The folded class of each distinct text, by its class; a null's is nullClass.
    std::vector<std::uint32_t> classOfDistinct_;
    ClassTable<std::string_view> classes_;
};

}  // namespace orvanta
