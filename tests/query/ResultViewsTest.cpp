// A result's text column handed out as a view of its table instead of a copy: the same
// texts, nulls and empty texts included, alive after the result and its database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QueryTestSupport.h"

namespace orvanta {
namespace {

using namespace orvanta::testing;
using ::testing::ElementsAre;

std::shared_ptr<const QueryableDatabase> offices() {
    DecodedDatabase database;
    addTable(database, "A",
             {{"ID", ColumnType::Number}, {"NAME", ColumnType::Text}, {"CODE", ColumnType::Text}},
             {{N(3), T("Peña"), Null},
              {N(1), Null, T("")},
              {N(2), T(""), T("x")},
              {N(4), T("Álamo"), T(std::string("a\0b", 3))}});
    addTable(database, "B", {{"ID", ColumnType::Number}, {"BRAND", ColumnType::Text}},
             {{N(4), T("Iberia")}, {N(2), Null}, {N(4), T("Alsa")}, {N(3), T("")}});
    return queryable(std::move(database));
}

// Every text column of the result, a column selected twice and one asked for twice
// included, against the texts of its values; each after the result and the database are
// gone. A number column, its texts copied, reads the same way.
TEST(ResultViews, AViewReadsAsTheValuesAndOutlivesTheResultAndItsDatabase) {
    struct Case {
        const char* query;
        std::vector<std::size_t> textColumns;
        std::size_t numberColumn;
    } const cases[] = {
        {"SELECT NAME, CODE, NAME, ID FROM A ORDER BY ID DESC", {0, 1, 2, 0}, 3},
        {"SELECT A.NAME, B.BRAND, A.ID, A.CODE FROM A, B WHERE A.ID = B.ID ORDER BY B.BRAND",
         {0, 1, 3, 1},
         2},
    };
    for (const Case& c : cases) {
        auto database = offices();
        auto result = runQuery(database, c.query, {});
        const auto valueTexts = [&](std::size_t column) {
            TextList texts;
            for (std::size_t row = 0; row < result->rowCount(); ++row) {
                texts.push_back(result->value(row, column).toText());
            }
            return texts;
        };
        std::vector<TextList> copies;
        std::vector<TextsView> views;
        for (const std::size_t column : c.textColumns) {
            copies.push_back(valueTexts(column));
            views.push_back(result->texts(column));
        }
        const TextsView numbers = result->texts(c.numberColumn);
        EXPECT_EQ(numbers.copy(), valueTexts(c.numberColumn)) << c.query;
        result.reset();
        database.reset();
        for (std::size_t i = 0; i < views.size(); ++i) {
            EXPECT_EQ(views[i].copy(), copies[i]) << c.query << " " << i;
            EXPECT_EQ(views[i].characterCount(), copies[i].characterCount());
        }
    }
}

TEST(ResultViews, NullsReadAsEmptyTextsAndEveryByteIsKept) {
    const auto result = runQuery(offices(), "SELECT NAME, CODE FROM A ORDER BY ID", {});
    EXPECT_THAT(result->texts(0), ElementsAre("", "", "Peña", "Álamo"));
    EXPECT_THAT(result->texts(1), ElementsAre("", "x", "", std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace orvanta
