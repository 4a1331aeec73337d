// A column's sort order, computed once: each row gets the rank of its value, so ORDER BY
// compares integers. Texts rank in Spanish order (ñ after n; accents, then letter case,
// tell apart otherwise equal words), numbers by value, nulls first with rank 0. Equal
// values share a rank. A text column's distinct texts (DistinctTexts) are keyed and sorted,
// once each, and every row takes its text's rank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "DistinctTexts.h"
#include "RowClasses.h"
#include "data/Table.h"

namespace orvanta {

class SortRanks {
  public:
    // Ranking texts throws EngineError if the Spanish collation cannot be loaded.
    // The rows of a text column that `distinct` holds: rankOfRow(i) is the rank of
    // distinct.classOfRow(i).
    explicit SortRanks(const DistinctTexts& distinct);
    // The first `rows` rows of the column; a text column kept with its indexes is ranked
    // from its distinct texts instead (IndexedColumn).
    SortRanks(const ColumnData& column, std::size_t rows);
    // Only the rows listed, of a column of either kind, at the cost of those alone:
    // rankOfRow(i) is the rank of row rowNumbers[i], and these ranks order and tie the rows
    // as the whole column's do.
    SortRanks(const ColumnData& column, std::span<const std::uint32_t> rowNumbers);

    std::uint32_t rankOfRow(std::size_t row) const { return ranks_[row]; }
    // One more than the highest rank.
    std::uint32_t rankCount() const { return rankCount_; }

  private:
    void rankTexts(const DistinctTexts& distinct);
    // Ranks the rows at `positions`, which index `rowNumbers` (and may reorder them).
    void rankNumbers(const ColumnData& column, std::span<const std::uint32_t> rowNumbers,
                     std::vector<std::uint32_t>& positions);

    template <typename Same>
    void assignInOrder(const std::vector<std::uint32_t>& sortedRows, Same same);

    RowClasses ranks_;  // nulls keep rank 0
    std::uint32_t rankCount_ = 1;
};

}  // namespace orvanta
