/*
 * Numbers the distinct values of a column and counts the rows of each, so that rows can be fetched
 * by value. Text columns borrow the classes of their FoldedColumn; number columns assign them in
 * order of first appearance, found again through a whole-number range or else a hash table. The
 * constructor only counts and sums, and the first rowsOf that needs row lists builds them. A
 * caller asks canLookUp, then lookUp, and passes the class on to rowCountOf or rowsOf.
 */
#include "EqualityIndex.h"

#include <cmath>

namespace orvanta {

static_assert(ClassTable<double>::absent == EqualityIndex::noClass &&
                  FoldedColumn::nullClass == EqualityIndex::noClass,
              "a value no row holds has the class of none, as a null has");

EqualityIndex::EqualityIndex(const ColumnData& column, std::size_t rows, const FoldedColumn* folded)
    : column_(&column), rows_(rows), folded_(folded), postingStarts_{0, 0} {
    if (folded_ != nullptr) {
        countTextRows(rows);
    } else {
        assignNumbers(rows);
    }
    // Running sums turn the counts into starts. Numbers 5, 7, 5 leave {0, 0, 2, 1}, which becomes
    // {0, 0, 2, 3}: class 1 has places 0 and 1, class 2 has place 2.
    for (std::size_t c = 1; c < postingStarts_.size(); ++c) {
        postingStarts_[c] += postingStarts_[c - 1];
    }
}

std::uint32_t EqualityIndex::numberClassOfRow(std::size_t row) const {
    if (column_->isNull(row)) {
        return noClass;
    }
    const double value = column_->number(row);
    // A NaN does not equal itself, so a search by value could not find its class.
    return std::isnan(value) ? incomparableClass_ : numberClass(value);
}

std::uint32_t EqualityIndex::numberClass(double value) const {
    if (wholeRange_) {
        return wholeRange_->find(value);
    }
    return numberClasses_.find(value,
                               [this](std::uint32_t classId) { return classValues_[classId]; });
}

void EqualityIndex::countTextRows(std::size_t rows) {
    postingStarts_.assign(static_cast<std::size_t>(folded_->classCount()) + 1, 0);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::uint32_t classId = folded_->classOfRow(row);
        if (classId != noClass) {
            ++postingStarts_[classId + 1];
        }
    }
}

void EqualityIndex::assignNumbers(std::size_t rows) {
    wholeRange_ = WholeNumberRange::of(*column_, rows);
    if (!wholeRange_) {
        classValues_.push_back(0);  // noClass's
    }
    for (std::size_t row = 0; row < rows; ++row) {
        if (!column_->isNull(row)) {
            // For a new value assignNumber first appends the slot that is counted here.
            ++postingStarts_[assignNumber(column_->number(row)) + 1];
        }
    }
}

// The class of `value`, a new one if no row before had it.
std::uint32_t EqualityIndex::assignNumber(double value) {
    std::uint32_t classId = std::isnan(value) ? incomparableClass_ : numberClass(value);
    if (classId != noClass) {
        return classId;
    }
    classId = static_cast<std::uint32_t>(postingStarts_.size() - 1);
    postingStarts_.push_back(0);
    if (std::isnan(value)) {
        incomparableClass_ = classId;
    } else if (wholeRange_) {
        wholeRange_->add(value, classId);
    } else {
        // A NaN class takes a number but stores no value, so the resize may step over it: hashed
        // values 4, NaN, 9 get classes 1, 2, 3, and entry 2 stays 0. The value is stored before
        // add, which reads it back.
        classValues_.resize(classId + std::size_t{1});
        classValues_[classId] = value;
        numberClasses_.add(classId, [this](std::uint32_t c) { return classValues_[c]; });
    }
    return classId;
}

// Counting sort of the row numbers by class, from the starts: each class's rows end up
// contiguous and in table order, placed from the last row, each class's end moving down.
void EqualityIndex::placePostings() const {
    std::vector<std::uint32_t> rows(postingStarts_.back());
    std::vector<std::uint32_t> ends(postingStarts_.begin() + 1, postingStarts_.end());
    for (std::size_t row = rows_; row-- > 0;) {
        const std::uint32_t classId = classOfRow(row);
        if (classId != noClass) {
            rows[--ends[classId]] = static_cast<std::uint32_t>(row);
        }
    }
    postingRows_.swap(rows);
    placed_ = true;
}

bool EqualityIndex::holdsRows(std::uint32_t classId) const {
    // NaN rows do take up places in postingRows_, but no equality may return them, so their class
    // counts as empty.
    return classId != noClass && classId != incomparableClass_ && classId < classCount();
}

std::size_t EqualityIndex::rowCountOf(std::uint32_t classId) const {
    return holdsRows(classId) ? postingStarts_[classId + 1] - postingStarts_[classId] : 0;
}

std::span<const std::uint32_t> EqualityIndex::rowsOf(std::uint32_t classId) const {
    if (!holdsRows(classId)) {
        return {};
    }
    if (!placed_) {
        placePostings();
    }
    return std::span<const std::uint32_t>(postingRows_)
        .subspan(postingStarts_[classId], rowCountOf(classId));
}

bool EqualityIndex::canLookUp(const Cell& value) const {
    return !(folded_ != nullptr && value.kind == FieldValue::Kind::Number);
}

std::optional<std::uint32_t> EqualityIndex::lookUp(const Cell& value) const {
    if (value.kind == FieldValue::Kind::Null) {
        return std::nullopt;
    }
    // A number cell has an empty folded text and would be taken for the empty text here, hence the
    // need for canLookUp.
    if (folded_ != nullptr) {
        return folded_->find(value.folded);
    }
    const std::optional<double> number =
        value.kind == FieldValue::Kind::Number ? value.number : plainDecimalValue(value.folded);
    if (!number || std::isnan(*number)) {
        return std::nullopt;
    }
    return numberClass(*number);
}

}  // namespace orvanta
