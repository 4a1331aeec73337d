// One column of a decoded table together with what queries build from it: a text column's
// distinct texts, found once and shared by its folded texts (and so its equality index)
// and its sort ranks; each made the first time a query needs it and kept while the
// database is open.
#pragma once

#include <cstddef>
#include <memory>

#include "CellComparison.h"
#include "DistinctTexts.h"
#include "EqualityIndex.h"
#include "FoldedColumn.h"
#include "SortRanks.h"
#include "data/Table.h"

namespace orvanta {

class IndexedColumn {
  public:
    IndexedColumn(const ColumnData& data, std::size_t rows) : data_(&data), rows_(rows) {}

    const ColumnData& data() const { return *data_; }
    bool isText() const { return data_->type() == ColumnType::Text; }

    Cell cell(std::size_t row) const;
    const DistinctTexts& distinct() const;  // text columns only
    const FoldedColumn& folded() const;     // text columns only
    const EqualityIndex& equality() const;
    const SortRanks& ranks() const;
    bool hasRanks() const { return ranks_ != nullptr; }

  private:
    const ColumnData* data_;
    std::size_t rows_;
    mutable std::unique_ptr<const DistinctTexts> distinct_;
    mutable std::unique_ptr<const FoldedColumn> folded_;
    mutable std::unique_ptr<const EqualityIndex> equality_;
    mutable std::unique_ptr<const SortRanks> ranks_;
};

}  // namespace orvanta
