// A database whose tables are read only when a query first names them: each table is
// read once, a table no query names is never read, and a failed read is tried again.
#include <gtest/gtest.h>

#include <stdexcept>

#include "QueryTestSupport.h"
#include "data/EngineError.h"

namespace orvanta::testing {
namespace {

// Returns the description of the EngineError the query raises, or an empty text when it raises
// none. Exceptions of other types pass through to the caller.
std::string errorOf(const std::shared_ptr<const QueryableDatabase>& database,
                    const std::string& query) {
    try {
        runQuery(database, query, {});
    } catch (const EngineError& error) {
        return error.description();
    }
    return {};
}

class LazyTables : public ::testing::Test {
  protected:
    LazyTables() {
        addTable(data_, "Agencias", {{"DSAGENCIA", ColumnType::Text}}, {{T("Viajes Sol")}});
        addTable(data_, "MARCAS", {{"DSMARCA", ColumnType::Text}}, {{T("Rudax")}, {T("Sol")}});
        // The reader captures this and is kept by database_, so it sees later changes to failing_
        // and counts into reads_ of the same fixture.
        database_ = makeQueryable({"Agencias", "MARCAS"}, [this](std::size_t index) {
            // Counted before the failure check, so a read that throws is counted too.
            ++reads_.at(index);
            if (failing_) {
                throw std::runtime_error("unreadable");
            }
            // The aliasing constructor with an empty owner gives a pointer that owns nothing: the
            // table stays the property of data_. That is why data_ is declared before database_,
            // which is destroyed first.
            return std::shared_ptr<const Table>(std::shared_ptr<const Table>{},
                                                &data_.tables().at(index));
        });
    }

    DecodedDatabase data_;
    std::vector<int> reads_ = {0, 0};
    bool failing_ = false;
    std::shared_ptr<const QueryableDatabase> database_;
};

TEST_F(LazyTables, EachTableIsReadOnceAndOnlyWhenAQueryNamesIt) {
    EXPECT_EQ(run(database_, "SELECT DSAGENCIA FROM agencias"),
              (std::vector<std::string>{"Viajes Sol"}));
    EXPECT_EQ(reads_, (std::vector<int>{1, 0}));
    // The second query on the same table must leave its count at 1, whatever letter case the name
    // is written in.
    EXPECT_EQ(run(database_, "SELECT DSAGENCIA FROM Agencias WHERE DSAGENCIA Like 'V*'"),
              (std::vector<std::string>{"Viajes Sol"}));
    EXPECT_EQ(run(database_, "SELECT DSMARCA FROM MARCAS ORDER BY DSMARCA DESC"),
              (std::vector<std::string>{"Sol", "Rudax"}));
    EXPECT_EQ(reads_, (std::vector<int>{1, 1}));
}

TEST_F(LazyTables, AnUnknownTableIsTheUsualErrorWithoutAnyRead) {
    const std::string query = "SELECT X FROM Otra";
    EXPECT_EQ(errorOf(database_, query), errorOf(queryable(DecodedDatabase{}), query));
    // Without this check, two queries that both raised no error would compare equal above as empty
    // texts.
    EXPECT_FALSE(errorOf(database_, query).empty());
    EXPECT_EQ(reads_, (std::vector<int>{0, 0}));
}

TEST_F(LazyTables, AFailedReadReachesTheCallerAndIsTriedAgainAtTheNextQuery) {
    failing_ = true;
    // The reader's own exception type arrives, not an EngineError made from it.
    EXPECT_THROW(runQuery(database_, "SELECT DSMARCA FROM MARCAS", {}), std::runtime_error);
    failing_ = false;
    EXPECT_EQ(run(database_, "SELECT DSMARCA FROM MARCAS"),
              (std::vector<std::string>{"Rudax", "Sol"}));
    // Two reads of MARCAS: the failed one and the one that succeeded. Agencias was named by
    // neither query.
    EXPECT_EQ(reads_, (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace orvanta::testing
