// A result's text column handed out as a view of its table instead of a copy: the same
// texts, nulls and empty texts included, alive after the result and its database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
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
// included, against its copy; each after the result and the database are gone.
TEST(ResultViews, AViewReadsAsTheCopyAndOutlivesTheResultAndItsDatabase) {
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
        std::vector<TextList> copies;
        std::vector<TextsView> views;
        for (const std::size_t column : c.textColumns) {
            copies.emplace_back();
            result->appendTexts(column, copies.back());
            std::optional<TextsView> view = result->textsView(column);
            ASSERT_TRUE(view) << c.query << " " << column;
            views.push_back(std::move(*view));
        }
        EXPECT_FALSE(result->textsView(c.numberColumn)) << c.query;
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
    EXPECT_THAT(*result->textsView(0), ElementsAre("", "", "Peña", "Álamo"));
    EXPECT_THAT(*result->textsView(1), ElementsAre("", "x", "", std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace orvanta
