// A text column's folded form: rows whose texts fold alike share one class and its text.
#include "data/query/FoldedColumn.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "data/ColumnBuilder.h"

namespace orvanta {
namespace {

TEST(FoldedColumn, RowsThatFoldAlikeShareAClassAndANullIsNoEmptyText) {
    ColumnBuilder written("DSAGENCIA", ColumnType::Text);
    written.appendText("García");
    written.appendNull();
    written.appendText("GARCIA");
    written.appendText("");
    // The literal is split because a hex escape takes in every hex digit after it: an "a" straight
    // after \x81 would become part of the escape.
    written.appendText(
        "Garci\xCC\x81"
        "a");  // the accent typed apart
    written.appendText("Peña");
    written.appendText("García");
    const ColumnData column = std::move(written).build();
    const DistinctTexts distinct(column, column.size());
    const FoldedColumn folded(distinct);

    EXPECT_EQ(folded.text(0), "garcia");
    EXPECT_EQ(folded.classOfRow(1), FoldedColumn::nullClass);
    EXPECT_EQ(folded.text(1), "");
    // Row 2 is in capitals without an accent, row 4 has the accent as a character of its own, and
    // row 6 repeats row 0.
    for (const std::size_t row : {2u, 4u, 6u}) {
        EXPECT_EQ(folded.classOfRow(row), folded.classOfRow(0)) << row;
    }
    // Null and the empty text both read as "", so only the class tells them apart.
    EXPECT_NE(folded.classOfRow(3), FoldedColumn::nullClass);
    EXPECT_EQ(folded.text(3), "");
    EXPECT_EQ(folded.text(5), "peña");
    EXPECT_EQ(folded.classCount(), 4u);  // null, "garcia", "", "peña"
    EXPECT_EQ(folded.find("garcia"), folded.classOfRow(0));
    EXPECT_EQ(folded.find(""), folded.classOfRow(3));
    // ñ doesn't fold to n, so the column has no "pena"; `find` answers nullClass for a text it
    // lacks.
    EXPECT_EQ(folded.find("pena"), FoldedColumn::nullClass);
}

TEST(FoldedColumn, KeepsEveryDistinctTextThroughEveryGrowth) {
    ColumnBuilder written("CDPOSTAL", ColumnType::Text);
    for (int i = 0; i < 6000; ++i) {
        // Each text is written twice, 3000 rows apart: rows 5 and 3005 both hold "Agencia 5".
        written.appendText("Agencia " + std::to_string(i % 3000));
    }
    const ColumnData column = std::move(written).build();
    const DistinctTexts distinct(column, column.size());
    const FoldedColumn folded(distinct);

    // 3000 texts and the null class, which counts even though no row here is null.
    EXPECT_EQ(folded.classCount(), 3001u);
    for (std::size_t row = 0; row < column.size(); ++row) {
        ASSERT_EQ(folded.text(row), "agencia " + std::to_string(row % 3000)) << row;
        ASSERT_EQ(folded.classOfRow(row), folded.classOfRow(row % 3000)) << row;
        // Looking up a row's own folded text must lead back to the row's class, also for texts
        // added before the table grew.
        ASSERT_EQ(folded.find(folded.text(row)), folded.classOfRow(row)) << row;
    }
}

}  // namespace
}  // namespace orvanta
