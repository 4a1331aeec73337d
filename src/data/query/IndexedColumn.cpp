/*
 * Builds each structure on its first request and returns the kept one afterwards. Requests chain:
 * on a text column the first call of equality also builds the folded and the distinct texts, while
 * ranks needs only the distinct ones.
 */
#include "IndexedColumn.h"

namespace orvanta {

// A text cell views the folded column's storage, so it must not outlive this object.
Cell IndexedColumn::cell(std::size_t row) const {
    if (data_->isNull(row)) {
        return {};
    }
    if (isText()) {
        return {FieldValue::Kind::Text, 0, folded().text(row)};
    }
    return {FieldValue::Kind::Number, data_->number(row), {}};
}

const DistinctTexts& IndexedColumn::distinct() const {
    if (!distinct_) {
        distinct_ = std::make_unique<const DistinctTexts>(*data_, rows_);
    }
    return *distinct_;
}

const FoldedColumn& IndexedColumn::folded() const {
    if (!folded_) {
        folded_ = std::make_unique<const FoldedColumn>(distinct());
    }
    return *folded_;
}

const EqualityIndex& IndexedColumn::equality() const {
    if (!equality_) {
        // The null pointer tells EqualityIndex to class the rows by number.
        equality_ =
            std::make_unique<const EqualityIndex>(*data_, rows_, isText() ? &folded() : nullptr);
    }
    return *equality_;
}

const SortRanks& IndexedColumn::ranks() const {
    if (!ranks_) {
        ranks_ = isText() ? std::make_unique<const SortRanks>(distinct())
                          : std::make_unique<const SortRanks>(*data_, rows_);
    }
    return *ranks_;
}

}  // namespace orvanta
