#include "EqualityIndex.h"

#include <cmath>

namespace orvanta {

static_assert(ValueClassMap<double>::absent == EqualityIndex::noClass &&
                  FoldedColumn::nullClass == EqualityIndex::noClass,
              "a value no row holds has the class of none, as a null has");

EqualityIndex::EqualityIndex(const ColumnData& column, std::size_t rows, const FoldedColumn* folded)
    : folded_(folded) {
    buildPostings(folded_ != nullptr ? folded_->classCount() : assignNumbers(column, rows), rows);
}

// Gives each row the class of its number; the number of classes.
std::uint32_t EqualityIndex::assignNumbers(const ColumnData& column, std::size_t rows) {
    rowClasses_.assign(rows, noClass);
    std::uint32_t nextClass = noClass + 1;
    for (std::size_t row = 0; row < rows; ++row) {
        if (!column.isNull(row)) {
            rowClasses_[row] = assignNumber(column.number(row), nextClass);
        }
    }
    return nextClass;
}

std::uint32_t EqualityIndex::assignNumber(double value, std::uint32_t& nextClass) {
    if (std::isnan(value)) {
        if (incomparableClass_ == noClass) {
            incomparableClass_ = nextClass++;
        }
        return incomparableClass_;
    }
    return numberClasses_.classOf(value, nextClass);
}

// Counting sort of the row numbers by class: each class's rows end up contiguous and in
// table order. The rows are placed from the last, each class's end moving down to its
// start, so no second array of positions is needed.
void EqualityIndex::buildPostings(std::uint32_t classes, std::size_t rows) {
    postingStarts_.assign(static_cast<std::size_t>(classes) + 1, 0);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::uint32_t classId = classOfRow(row);
        if (classId != noClass) {
            ++postingStarts_[classId + 1];
        }
    }
    for (std::size_t c = 1; c < postingStarts_.size(); ++c) {
        postingStarts_[c] += postingStarts_[c - 1];
    }
    postingRows_.resize(postingStarts_.back());
    for (std::size_t c = 0; c + 1 < postingStarts_.size(); ++c) {
        postingStarts_[c] = postingStarts_[c + 1];
    }
    for (std::size_t row = rows; row-- > 0;) {
        const std::uint32_t classId = classOfRow(row);
        if (classId != noClass) {
            postingRows_[--postingStarts_[classId]] = static_cast<std::uint32_t>(row);
        }
    }
}

std::span<const std::uint32_t> EqualityIndex::rowsOf(std::uint32_t classId) const {
    if (classId == noClass || classId == incomparableClass_ || classId >= classCount()) {
        return {};
    }
    return std::span<const std::uint32_t>(postingRows_)
        .subspan(postingStarts_[classId], postingStarts_[classId + 1] - postingStarts_[classId]);
}

bool EqualityIndex::canLookUp(const Cell& value) const {
    return !(folded_ != nullptr && value.kind == FieldValue::Kind::Number);
}

std::optional<std::uint32_t> EqualityIndex::lookUp(const Cell& value) const {
    if (value.kind == FieldValue::Kind::Null) {
        return std::nullopt;
    }
    if (folded_ != nullptr) {
        return folded_->find(value.folded);
    }
    const std::optional<double> number =
        value.kind == FieldValue::Kind::Number ? value.number : plainDecimalValue(value.folded);
    if (!number || std::isnan(*number)) {
        return std::nullopt;
    }
    return numberClasses_.find(*number);
}

}  // namespace orvanta
