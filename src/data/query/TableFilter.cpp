/*
 * Turns each condition on one table into the cheapest test that can decide it. The constructor
 * passes the conditions to add, which settles some for the whole table through impossible_ and
 * files the rest as class, pattern or other tests. accepts runs them in that order, integer
 * comparisons first and full evaluation last, and passingRows narrows the rows by candidates_
 * before calling it. The filter points into the query and its conditions, so both must outlive it.
 */
#include "TableFilter.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace orvanta {
namespace {

// Normalising to NFC turns one code point into at most three, and folding keeps the
// count, so a column's values compare as at most three code points per character.
constexpr std::uint64_t kMostCodePointsPerCharacter = 3;

// With a maximum of 10 characters, a pattern needing 31 code points can match no value, while one
// needing 30 is still tested. A column without a maximum rules nothing out.
bool longerThanAnyValue(const LikePattern& pattern, const ColumnData& column) {
    return column.maxCharacters() != ColumnData::noMaximum &&
           pattern.minimumLength() > kMostCodePointsPerCharacter * column.maxCharacters();
}

}  // namespace

TableFilter::TableFilter(const BoundQuery& query, std::size_t table,
                         const std::vector<const BoundCondition*>& conditions)
    : query_(query), table_(table), rows_(query.tables[table]->rowCount()) {
    for (const BoundCondition* condition : conditions) {
        add(*condition);
    }
}

void TableFilter::add(const BoundCondition& condition) {
    const BoundOperand& left = condition.left;
    const BoundOperand& right = condition.right;
    // With no column on either side the answer is the same for every row, so it is worked out
    // once, without rows; a false one rejects the whole table.
    if (!left.column && !right.column) {
        impossible_ = impossible_ || !query_.holds(condition, nullptr);
        return;
    }
    if (condition.pattern && left.column) {
        const IndexedColumn& column = query_.column(*left.column);
        if (longerThanAnyValue(*condition.pattern, column.data())) {
            impossible_ = true;
        } else {
            patternTests_.push_back({&column, &*condition.pattern});
        }
        return;
    }
    if (condition.comparison != Comparison::Like &&
        (left.column.has_value() != right.column.has_value())) {
        if (left.column ? addAsClassTest(condition, left, right)
                        : addAsClassTest(condition, right, left)) {
            return;
        }
    }
    otherTests_.push_back(&condition);
}

bool TableFilter::addAsClassTest(const BoundCondition& condition, const BoundOperand& column,
                                 const BoundOperand& constant) {
    const EqualityIndex& index = query_.column(*column.column).equality();
    const Cell value = constant.constantCell();
    if (!index.canLookUp(value)) {
        return false;
    }
    const std::optional<std::uint32_t> classId = index.lookUp(value);
    const bool equal = condition.comparison == Comparison::Equal;
    // A lookup without a result rejects every row under either comparison, but noClass does so
    // only for an equality: an inequality with noClass is kept and passes every row that has a
    // comparable class.
    if (!classId || (equal && *classId == EqualityIndex::noClass)) {
        impossible_ = true;
        return true;
    }
    classTests_.push_back({&index, *classId, equal});
    if (equal) {
        const std::size_t rows = index.rowCountOf(*classId);
        // Equalities matching 500, 20 and 20 rows leave the second as the candidate, since a tie
        // keeps the earlier one.
        if (!candidates_ || rows < candidates_->rows) {
            candidates_ = {&index, *classId, rows};
        }
    }
    return true;
}

bool TableFilter::passesClassTests(std::uint32_t row) const {
    return std::all_of(classTests_.begin(), classTests_.end(), [row](const ClassTest& test) {
        const std::uint32_t classId = test.index->classOfRow(row);
        if (test.equal) {
            return classId == test.classId;
        }
        // A different class is not enough: a row with no class, or with the incomparable one,
        // fails an inequality too.
        return classId != EqualityIndex::noClass && classId != test.index->incomparableClass() &&
               classId != test.classId;
    });
}

bool TableFilter::accepts(std::uint32_t row) const {
    if (impossible_ || !passesClassTests(row)) {
        return false;
    }
    if (!std::all_of(patternTests_.begin(), patternTests_.end(), [row](const PatternTest& test) {
            return cellMatches(test.column->cell(row), *test.pattern);
        })) {
        return false;
    }
    // holds takes a row for each FROM position; these conditions read this table alone, so the
    // zeros elsewhere do not matter.
    std::array<std::uint32_t, maxTablesInFrom> rowOfTable{};
    rowOfTable[table_] = row;
    return std::all_of(otherTests_.begin(), otherTests_.end(), [&](const BoundCondition* test) {
        return query_.holds(*test, rowOfTable.data());
    });
}

std::size_t TableFilter::estimatedRows() const {
    if (impossible_) {
        return 0;
    }
    return candidates_ ? candidates_->rows : rows_;
}

std::vector<std::uint32_t> TableFilter::passingRows() const {
    std::vector<std::uint32_t> rows;
    if (impossible_) {
        return rows;
    }
    // Without row classes the index's own list is walked. copy_if keeps its order, so the result
    // is in table order only if that list is.
    if (candidates_ && !candidates_->index->keepsRowClasses()) {
        const std::span<const std::uint32_t> candidates =
            candidates_->index->rowsOf(candidates_->classId);
        std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(rows),
                     [this](std::uint32_t row) { return accepts(row); });
        return rows;
    }
    for (std::uint32_t row = 0; row < rows_; ++row) {
        if (isCandidate(row) && accepts(row)) {
            rows.push_back(row);
        }
    }
    return rows;
}

// A text column keeps each row's class at hand, a byte or two a row: reading them all
// finds the narrowest equality's rows without the four bytes a row its list would take.
bool TableFilter::isCandidate(std::uint32_t row) const {
    return !candidates_ || candidates_->index->classOfRow(row) == candidates_->classId;
}

}  // namespace orvanta
