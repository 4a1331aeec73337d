// A text column's distinct texts, found once and shared by its folded form and its ranks.
#include "data/query/DistinctTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "data/ColumnBuilder.h"
#include "data/query/IndexedColumn.h"

namespace orvanta {
namespace {

ColumnData brands() {
    ColumnBuilder written("DSMARCA", ColumnType::Text);
    for (const char* text : {"Peña", "", "peña", "Peña", "Viajes", "PEÑA", "Peña", "Viajes"}) {
        written.appendText(text);
    }
    written.appendNull();
    written.appendText("peña");
    return std::move(written).build();
}

// Every row of the column, or only some, in any order: equal texts share a class, texts
// that differ in a letter's case or accent do not, and a null is no empty text.
TEST(DistinctTexts, GivesEqualTextsOneClassOverEveryRowOrTheRowsListed) {
    const ColumnData column = brands();
    struct Case {
        std::vector<std::uint32_t> rows;  // empty: every row
        std::vector<std::uint32_t> classes;
    };
    const std::vector<Case> cases = {
        {{}, {1, 2, 3, 1, 4, 5, 1, 4, 0, 3}},
        {{9, 8, 0, 2, 6, 1}, {1, 0, 2, 1, 2, 3}},
        {{8}, {0}},
    };
    for (const Case& c : cases) {
        const DistinctTexts distinct =
            c.rows.empty() ? DistinctTexts(column, column.size()) : DistinctTexts(column, c.rows);
        ASSERT_EQ(distinct.rowCount(), c.classes.size());
        std::vector<std::uint32_t> classes;
        for (std::size_t i = 0; i < distinct.rowCount(); ++i) {
            classes.push_back(distinct.classOfRow(i));
        }
        EXPECT_EQ(classes, c.classes) << c.rows.size() << " rows listed";
        for (std::size_t i = 0; i < distinct.rowCount(); ++i) {
            const std::uint32_t row = c.rows.empty() ? static_cast<std::uint32_t>(i) : c.rows[i];
            if (classes[i] != DistinctTexts::nullClass) {
                EXPECT_EQ(distinct.classText(classes[i]), column.text(row)) << row;
            }
        }
    }
}

// The folded form merges what the ranks tell apart, though both read one set of classes.
TEST(DistinctTexts, FeedFoldingAndRanksOfTheColumnAlike) {
    const ColumnData column = brands();
    const IndexedColumn indexed(column, column.size());
    const FoldedColumn& folded = indexed.folded();
    const SortRanks& ranks = indexed.ranks();

    EXPECT_EQ(folded.classOfRow(0), folded.classOfRow(2));
    EXPECT_EQ(folded.classOfRow(0), folded.classOfRow(5));
    EXPECT_EQ(folded.text(5), "peña");
    EXPECT_EQ(folded.classCount(), 4u);  // null, "peña", "", "viajes"
    // Spanish order: the empty text, then "peña" before "Peña" before "PEÑA", then "Viajes".
    const std::vector<std::uint32_t> expected = {3, 1, 2, 3, 5, 4, 3, 5, 0, 2};
    for (std::size_t row = 0; row < column.size(); ++row) {
        EXPECT_EQ(ranks.rankOfRow(row), expected[row]) << row;
    }
    EXPECT_EQ(ranks.rankCount(), 6u);
    const SortRanks listed(column, std::vector<std::uint32_t>{7, 5, 0});
    EXPECT_EQ(listed.rankOfRow(0), 3u);
    EXPECT_EQ(listed.rankOfRow(1), 2u);
    EXPECT_EQ(listed.rankOfRow(2), 1u);
}

}  // namespace
}  // namespace orvanta
