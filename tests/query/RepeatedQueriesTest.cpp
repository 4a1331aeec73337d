// A database gives the rows it selected lately again for the same query text with the
// same parameters, and the reader of a result can tell that they are the same rows.
#include <gtest/gtest.h>

#include "QueryTestSupport.h"
#include "data/EngineError.h"

namespace orvanta::testing {
namespace {

// Each call makes a separate database with equal contents. "Alba" and "alba" differ only in case,
// so a pattern finds both while their order still has to be settled.
std::shared_ptr<const QueryableDatabase> names() {
    return singleTable({{"NAME", ColumnType::Text}, {"N", ColumnType::Number}},
                       {{T("Ñandú"), N(1)}, {T("Alba"), N(2)}, {T("alba"), N(3)}, {Null, N(4)}});
}

// Compares the identity of the rows, not their contents. An identity that is not known never
// counts as the same, so two such results differ even when their texts are equal.
bool sameRows(const QueryResult& a, const QueryResult& b) {
    const RowsIdentity x = a.rowsIdentity();
    const RowsIdentity y = b.rowsIdentity();
    return x.known() && y.known() && x == y;
}

constexpr const char* byName = "SELECT NAME, N FROM T WHERE NAME Like ? ORDER BY NAME, N";

// Parameters are told apart exactly: "A*" selects the same names as "a*", since Like ignores case,
// yet it counts as another query.
TEST(RepeatedQueries, TheSameQueryAndParametersGiveTheSameRowsAgain) {
    const auto database = names();
    const auto first = runQuery(database, byName, {T("a*")});
    const auto again = runQuery(database, byName, {T("a*")});
    EXPECT_TRUE(sameRows(*first, *again));
    // "alba" comes first although its N is 3 against 2, so the difference in case decides the
    // order before N is looked at.
    EXPECT_EQ(columnTexts(*again), (std::vector<std::string>{"alba", "Alba"}));

    // Another value, another kind of value, another text or another database: other rows.
    EXPECT_FALSE(sameRows(*first, *runQuery(database, byName, {T("A*")})));
    EXPECT_FALSE(sameRows(*first, *runQuery(database, byName, {N(1)})));
    EXPECT_FALSE(sameRows(*first, *runQuery(database, std::string(byName) + " DESC", {T("a*")})));
    // Equal contents are not enough: names() builds another database, and rows are shared only
    // within one.
    EXPECT_FALSE(sameRows(*first, *runQuery(names(), byName, {T("a*")})));
}

TEST(RepeatedQueries, OnlyTheLatestQueriesAreKeptAndAnOldOneIsRunAfresh) {
    const auto database = names();
    const auto first = runQuery(database, byName, {T("a*")});
    // Each value of N makes a different query, so twenty newer results push out the first. The
    // test depends on no more than twenty being kept.
    for (int i = 0; i < 20; ++i) {
        runQuery(database, "SELECT NAME FROM T WHERE N = ?", {N(i)});
    }
    const auto afresh = runQuery(database, byName, {T("a*")});
    EXPECT_FALSE(sameRows(*first, *afresh));
    EXPECT_EQ(columnTexts(*afresh), columnTexts(*first));
}

// Eight queries are kept: the first is found again after seven others, run afresh after
// eight, and one found again counts as the latest run.
TEST(RepeatedQueries, TheLastEightQueriesAreKeptCountingOneFoundAgainAsTheLatest) {
    const struct {
        int othersBefore;
        bool foundInBetween;  // the first query found again after the others before
        int othersAfter;
        bool kept;
    } cases[] = {
        {7, false, 0, true},
        {8, false, 0, false},
        {7, true, 7, true},
        {7, true, 8, false},
    };
    for (const auto& c : cases) {
        const auto database = names();
        const auto first = runQuery(database, byName, {T("a*")});
        int other = 0;
        const auto runOthers = [&](int count) {
            for (int i = 0; i < count; ++i, ++other) {
                runQuery(database, "SELECT NAME FROM T WHERE N = ?", {N(other)});
            }
        };
        runOthers(c.othersBefore);
        if (c.foundInBetween) {
            ASSERT_TRUE(sameRows(*first, *runQuery(database, byName, {T("a*")})));
        }
        runOthers(c.othersAfter);
        EXPECT_EQ(sameRows(*first, *runQuery(database, byName, {T("a*")})), c.kept)
            << c.othersBefore << (c.foundInBetween ? " found " : " ") << c.othersAfter;
    }
}

// Texts with their values inside them, one fewer than the 64 parsed texts a database
// keeps, as many and one more: each selects by its own value, the first one too when it
// comes back.
TEST(RepeatedQueries, EveryTextIsRunAsItReadsAcrossTheParsedTextsKept) {
    const std::vector<std::vector<std::string>> byNumber = {
        {"Ñandú"}, {"Alba"}, {"alba"}, {"<null>"}};
    // Text i selects N = i % 4 + 1; its i trailing blanks make it a text of its own.
    const auto text = [](int i) {
        return "SELECT NAME FROM T WHERE N = " + std::to_string(i % 4 + 1) +
               std::string(static_cast<std::size_t>(i), ' ');
    };
    for (const int texts : {63, 64, 65}) {
        const auto database = names();
        for (int i = 0; i < texts; ++i) {
            ASSERT_EQ(columnTexts(*runQuery(database, text(i), {})),
                      byNumber[static_cast<std::size_t>(i % 4)])
                << i << " of " << texts;
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(columnTexts(*runQuery(database, text(i), {})),
                      byNumber[static_cast<std::size_t>(i)])
                << i << " again after " << texts;
        }
    }
}

TEST(RepeatedQueries, AFailedQueryFailsAgainInsteadOfGivingKeptRows) {
    const auto database = names();
    runQuery(database, byName, {T("a*")});
    // The text is the one whose rows were just kept, so the missing parameter must be noticed
    // before they are handed out.
    EXPECT_THROW(runQuery(database, byName, {}), EngineError);
    EXPECT_THROW(runQuery(database, byName, {T("[a")}), EngineError);
}

TEST(RepeatedQueries, WithoutCachesTheSameQuerySelectsItsRowsAfreshFromTheSameTables) {
    auto data = std::make_shared<DecodedDatabase>();
    addTable(*data, "T", {{"NAME", ColumnType::Text}, {"N", ColumnType::Number}},
             {{T("Alba"), N(2)}, {T("alba"), N(3)}, {T("Bea"), N(4)}});
    int loads = 0;
    const auto database = makeQueryable(
        {"T"},
        [&](std::size_t index) {
            ++loads;
            // Points at one table but shares ownership of the whole of data, so the table stays
            // alive for as long as the pointer is held.
            return std::shared_ptr<const Table>(data, &data->tables()[index]);
        },
        Caching::Off);
    const auto first = runQuery(database, byName, {T("a*")});
    const auto again = runQuery(database, byName, {T("a*")});
    EXPECT_FALSE(sameRows(*first, *again));
    EXPECT_EQ(columnTexts(*again), (std::vector<std::string>{"alba", "Alba"}));
    EXPECT_EQ(columnTexts(*first), columnTexts(*again));
    EXPECT_EQ(loads, 1);  // the tables stay those of this database
    EXPECT_THROW(runQuery(database, byName, {}), EngineError);
}

}  // namespace
}  // namespace orvanta::testing
