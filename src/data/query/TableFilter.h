// The conditions of a query that read one table (and constants), turned into tests that
// use the table's indexes: an equality with a constant becomes an integer comparison of
// value classes, and the narrowest such equality hands over the only rows worth testing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "BoundQuery.h"

namespace orvanta {

class TableFilter {
  public:
    TableFilter(const BoundQuery& query, std::size_t table,
                const std::vector<const BoundCondition*>& conditions);

    bool accepts(std::uint32_t row) const;
    // An upper bound of the rows that pass, known without testing any.
    std::size_t estimatedRows() const;
    // The rows that pass, in table order.
    std::vector<std::uint32_t> passingRows() const;

  private:
    struct ClassTest {
        const EqualityIndex* index;
        std::uint32_t classId;
        bool equal;
    };
    struct PatternTest {
        const IndexedColumn* column;
        const LikePattern* pattern;
    };

    void add(const BoundCondition& condition);
    bool addAsClassTest(const BoundCondition& condition, const BoundOperand& column,
                        const BoundOperand& constant);
    bool passesClassTests(std::uint32_t row) const;
    bool isCandidate(std::uint32_t row) const;

    const BoundQuery& query_;
    std::size_t table_;
    std::size_t rows_;
    bool impossible_ = false;
    std::vector<ClassTest> classTests_;
    std::vector<PatternTest> patternTests_;
    std::vector<const BoundCondition*> otherTests_;
    // The narrowest equality's rows, asked for only when the rows are.
    struct Candidates {
        const EqualityIndex* index;
        std::uint32_t classId;
        std::size_t rows;
    };
    std::optional<Candidates> candidates_;
};

}  // namespace orvanta
