/*
 * Runs SELECT statements with ORDER BY on small in-memory tables and compares the texts of the
 * resulting rows with the expected sequence. The cases settle how texts, numbers and nulls rank,
 * how several keys combine and what happens to rows that tie. Two tests use larger tables, because
 * the way a result is sorted may depend on its size and on earlier queries, while its order may
 * not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QueryTestSupport.h"

namespace orvanta {
namespace {

using namespace orvanta::testing;
using Texts = std::vector<std::string>;

TEST(QueryOrderingTest, TextsSortInSpanishOrderWithNullsFirst) {
    std::vector<std::vector<FieldValue>> rows;
    for (const char* name : {"zeta", "ñandú", "Nuñez", "oca", "Nunez", "nube", "Ángel", "Ñu",
                             "nada", "angel", "c", "B", "a"}) {
        rows.push_back({T(name)});
    }
    rows.push_back({Null});
    const auto database = singleTable({{"NAME", ColumnType::Text}}, rows);
    // Accents and letter case decide only between names that are otherwise equal: "angel" comes
    // before "Ángel", and both before "B". The ñ is a letter after n, so "ñandú" follows all the n
    // names, and "Nuñez" follows "Nunez".
    EXPECT_EQ(run(database, "SELECT NAME FROM T ORDER BY NAME"),
              (Texts{"<null>", "a", "angel", "Ángel", "B", "c", "nada", "nube", "Nunez", "Nuñez",
                     "ñandú", "Ñu", "oca", "zeta"}));
    // The pattern leaves out "ñandú" and "Ñu", whose first letter is not n, and the null row,
    // which no pattern matches.
    EXPECT_EQ(run(database, "SELECT NAME FROM T WHERE NAME Like 'n*' ORDER BY NAME DESC"),
              (Texts{"Nuñez", "Nunez", "nube", "nada"}));
}

TEST(QueryOrderingTest, NumbersSortByValue) {
    const auto database = singleTable({{"NUM", ColumnType::Number}},
                                      {{N(10)}, {N(9)}, {Null}, {N(-1)}, {N(2.5)}, {N(100)}});
    // Compared as texts, "10" and "100" would come before "9". A null ranks below the numbers, so
    // it is first here and last under DESC.
    EXPECT_EQ(run(database, "SELECT NUM FROM T ORDER BY NUM"),
              (Texts{"<null>", "-1", "2.5", "9", "10", "100"}));
    EXPECT_EQ(run(database, "SELECT NUM FROM T ORDER BY NUM DESC"),
              (Texts{"100", "10", "9", "2.5", "-1", "<null>"}));
}

TEST(QueryOrderingTest, SecondKeyBreaksTiesOfTheFirstAndEachKeyHasItsDirection) {
    const auto database =
        singleTable({{"NAME", ColumnType::Text}, {"BRANCH", ColumnType::Number}},
                    {{T("Sol"), N(2)}, {T("Mar"), N(1)}, {T("sol"), N(0)}, {T("Mar"), N(3)}});
    const auto result =
        runQuery(database, "SELECT NAME, BRANCH FROM T ORDER BY NAME, BRANCH DESC", {});
    // "sol" and "Sol" do not tie in the ordering, although a condition would find them equal. If
    // they did, BRANCH DESC would put "Sol" with 2 before "sol" with 0. The two "Mar" rows do tie,
    // and BRANCH orders them 3, 1.
    EXPECT_EQ(columnTexts(*result, 0), (Texts{"Mar", "Mar", "sol", "Sol"}));
    EXPECT_EQ(columnTexts(*result, 1), (Texts{"3", "1", "0", "2"}));
    EXPECT_EQ(run(database, "SELECT BRANCH FROM T ORDER BY BRANCH DESC, NAME"),
              (Texts{"3", "2", "1", "0"}));
}

// A few rows out of a large table and most of the table are sorted in different ways;
// both keep rows that tie on every key in table order.
TEST(QueryOrderingTest, TiesKeepTableOrderForSmallAndLargeResults) {
    std::vector<std::vector<FieldValue>> rows;
    for (int i = 0; i < 3000; ++i) {
        // Picks rows 7, 507, 1007, 1507, 2007 and 2507, whose keys alternate between 0 and 1. The
        // other keys are i + 10, all different and above those, so the picked rows are the ones
        // that tie.
        const bool picked = i % 500 == 7;
        rows.push_back({N(i), N(picked ? (i / 500) % 2 : i + 10), T(picked ? "S" : "N")});
    }
    const auto database = singleTable(
        {{"ID", ColumnType::Number}, {"KEY", ColumnType::Number}, {"FLAG", ColumnType::Text}},
        rows);
    for (const char* query : {"SELECT ID, KEY FROM T WHERE FLAG = 'S' ORDER BY KEY",
                              "SELECT ID, KEY FROM T WHERE FLAG Like '*' ORDER BY KEY"}) {
        const auto result = runQuery(database, query, {});
        // With fewer than two rows the loop below would compare nothing and pass.
        ASSERT_GT(result->rowCount(), 1u);
        for (std::size_t row = 1; row < result->rowCount(); ++row) {
            const double key = result->value(row, 1).numberValue();
            const double previousKey = result->value(row - 1, 1).numberValue();
            ASSERT_LE(previousKey, key) << query;
            if (previousKey == key) {
                // ID holds the row's position in the table, so table order within a tie means
                // strictly rising IDs. For the first query that is 7, 1007, 2007 and then 507,
                // 1507, 2507.
                ASSERT_LT(result->value(row - 1, 0).numberValue(),
                          result->value(row, 0).numberValue())
                    << query;
            }
        }
    }
}

// A result much smaller than its table is sorted on its own rows until the whole column
// is ranked; the order must not depend on which happened.
TEST(QueryOrderingTest, ASmallResultSortsAlikeBeforeAndAfterItsColumnsAreRanked) {
    const std::vector<FieldValue> names = {
        T("zeta"), T("ñandú"), T("Nuñez"), T("oca"),   T("Nunez"), T("nube"), T("Ángel"),
        T("Ñu"),   T("nada"),  T("angel"), T("Nuñez"), T("B"),     T("a"),    Null};
    std::vector<std::vector<FieldValue>> rows;
    rows.reserve(400);
    for (int i = 0; i < 400; ++i) {
        rows.push_back({N(i), names[i % names.size()], N(i % 3), T(i % 37 == 0 ? "S" : "N")});
    }
    const auto database = singleTable({{"ID", ColumnType::Number},
                                       {"NAME", ColumnType::Text},
                                       {"GRP", ColumnType::Number},
                                       {"PICK", ColumnType::Text}},
                                      rows);
    const std::string query = "SELECT ID, NAME FROM T WHERE PICK = 'S' ORDER BY NAME DESC, GRP";
    const auto before = runQuery(database, query, {});
    // The picked rows are 0, 37, 74 and so on up to 370. With 14 names taken in turn, they fall on
    // eleven different ones: row 37 gets names[9], "angel", and row 111 gets names[13], the null.
    ASSERT_EQ(before->rowCount(), 11u);
    EXPECT_EQ(columnTexts(*before, 1), (Texts{"zeta", "oca", "Ñu", "Nuñez", "Nunez", "nada", "B",
                                              "Ángel", "angel", "a", "<null>"}));
    // Sorting all 400 rows by each column gets both columns ranked. The next query has to run on
    // this same database object, since a new one would start without those ranks.
    runQuery(database, "SELECT NAME FROM T ORDER BY NAME", {});
    runQuery(database, "SELECT GRP FROM T ORDER BY GRP", {});
    const auto after = runQuery(database, query, {});
    EXPECT_EQ(columnTexts(*after, 0), columnTexts(*before, 0));
    EXPECT_EQ(columnTexts(*after, 1), columnTexts(*before, 1));
}

TEST(QueryOrderingTest, OrderMayUseColumnsThatAreNotSelected) {
    const auto database = singleTable({{"NAME", ColumnType::Text}, {"RANK", ColumnType::Number}},
                                      {{T("b"), N(2)}, {T("a"), N(3)}, {T("c"), N(1)}});
    // RANK decides the order but is not part of the result: the ranks 1, 2, 3 belong to "c", "b"
    // and "a".
    EXPECT_EQ(run(database, "SELECT NAME FROM T ORDER BY RANK"), (Texts{"c", "b", "a"}));
}

}  // namespace
}  // namespace orvanta
