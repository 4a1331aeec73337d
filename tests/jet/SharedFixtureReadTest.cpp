// The file written by another Jet tool, read against its JSON description: compressed
// text, memos on their own pages, indexes and property blobs that our own writer never
// produces.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include "FixtureDescription.h"
#include "JetTestSupport.h"
#include "data/jet/IsolatedDecoder.h"
#include "data/jet/JetEngine.h"
#include "data/jet/UniqueFd.h"
#include "support/SharedFixtures.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

// The path of the database together with its expected contents, keyed by table name.
struct SharedFixture {
    std::filesystem::path database;
    std::map<std::string, DescribedTable> description;
};

// Gives nothing unless both files are there, and leaves it to each test to decide what a missing
// fixture means.
std::optional<SharedFixture> loadSharedFixture() {
    const auto database = sharedFixture("realistic-3k.mdb");
    const auto description = sharedFixture("realistic-3k.json");
    if (!database || !description) {
        return std::nullopt;
    }
    return SharedFixture{*database, readFixtureDescription(*description)};
}

// Compares row by row and reports only the first few differences of a table.
void expectRowsAsDescribed(const std::vector<std::vector<FieldValue>>& rows,
                           const DescribedTable& described, const std::string& table) {
    // A fatal failure leaves only this function, so the calling test goes on to its next table. It
    // also keeps the loop from indexing past the described rows.
    ASSERT_EQ(rows.size(), described.rows.size()) << table;
    int differences = 0;
    // The limit is looked at between rows, so a row once begun is compared to its end. With 9
    // differences so far and 4 more in the next row, 13 are reported.
    for (std::size_t row = 0; row < rows.size() && differences < 10; ++row) {
        for (std::size_t column = 0; column < described.columns.size(); ++column) {
            if (!(rows[row][column] == described.rows[row][column])) {
                ++differences;
                // The null flags are printed beside the texts so that a null and an empty value
                // can be told apart in the message.
                ADD_FAILURE() << table << " row " << row << " " << described.columns[column]
                              << ": read «" << rows[row][column].toText() << "» (null "
                              << rows[row][column].isNull() << "), described «"
                              << described.rows[row][column].toText() << "» (null "
                              << described.rows[row][column].isNull() << ")";
            }
        }
    }
}

TEST(SharedFixtureRead, DecodesEveryTableRowAndValueAsDescribed) {
    const auto fixture = loadSharedFixture();
    if (!fixture) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    // The descriptor stays open until the test ends, as the catalog reading and every later
    // decoding use it.
    const jet::UniqueFd file(open(fixture->database.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(file.valid());
    const auto size = std::filesystem::file_size(fixture->database);
    const jet::CatalogReading catalog =
        jet::readTableNamesInChild(file.get(), size, {std::chrono::seconds(30)});
    ASSERT_EQ(catalog.verdict, jet::DecodeVerdict::Decoded);
    const std::vector<std::string>* tableNames = &catalog.tableNames;

    // Compared as sets, because the order of the tables in the catalog does not matter here.
    EXPECT_EQ(std::set<std::string>(tableNames->begin(), tableNames->end()),
              (std::set<std::string>{"Agencias", "MARCAS"}));
    for (const auto& [name, described] : fixture->description) {
        const auto position = std::find(tableNames->begin(), tableNames->end(), name);
        // Has to stop the test when the name is absent: the position becomes the index in the
        // request, and end() would give an index past the last table.
        ASSERT_NE(position, tableNames->end()) << name;
        // One child, and several each reading a share of the pages.
        const jet::TableRequest request{static_cast<std::size_t>(position - tableNames->begin()),
                                        name};
        for (const std::size_t shares : {1, 3}) {
            // The request is passed as a run of one, so front() is its answer. The table pointer
            // is copied out because the returned list is gone at the end of the statement.
            const auto table = jet::decodeTablesInChildren(file.get(), size, {&request, 1},
                                                           {std::chrono::seconds(30)}, shares)
                                   .front()
                                   .table;
            ASSERT_NE(table, nullptr) << name;
            std::vector<std::string> columns;
            for (std::size_t c = 0; c < table->columnCount(); ++c) {
                columns.push_back(table->column(c).name());
            }
            // Names are compared in order, since the rows below are matched to the description by
            // column position and not by name.
            EXPECT_EQ(columns, described.columns);
            // The decoded table is read column by column, while the description holds rows, so the
            // values are regrouped by row before they are compared.
            std::vector<std::vector<FieldValue>> rows(table->rowCount());
            for (std::size_t row = 0; row < rows.size(); ++row) {
                for (std::size_t c = 0; c < table->columnCount(); ++c) {
                    rows[row].push_back(table->column(c).value(row));
                }
            }
            expectRowsAsDescribed(rows, described, name + " in " + std::to_string(shares));
        }
    }
}

// Each column asked alone, whole and in shares, holds the values it holds in the whole
// table; names the table lacks leave it its first column, for its rows.
TEST(SharedFixtureRead, EachColumnDecodedAloneHoldsItsDescribedValues) {
    const auto fixture = loadSharedFixture();
    if (!fixture) {
        // Skips the test outright, unlike the other two tests here, which leave a missing fixture
        // to the macro.
        GTEST_SKIP() << "no shared fixtures";
    }
    const jet::UniqueFd file(open(fixture->database.c_str(), O_RDONLY | O_CLOEXEC));
    const auto size = std::filesystem::file_size(fixture->database);
    const auto catalog = jet::readTableNamesInChild(file.get(), size, {std::chrono::seconds(30)});
    for (const auto& [name, described] : fixture->description) {
        const auto index = static_cast<std::size_t>(
            std::find(catalog.tableNames.begin(), catalog.tableNames.end(), name) -
            catalog.tableNames.begin());
        // The first request names only a column that does not exist. Each later one pairs such a
        // name with a real column, so a table of 12 columns is decoded 13 times.
        std::vector<std::vector<std::string>> asked = {{"NOEXISTE"}};
        for (const std::string& column : described.columns) {
            asked.push_back({"noexiste", column});
        }
        for (const auto& columns : asked) {
            // A list of one holds only the missing name, for which the table's first column is
            // expected. Otherwise the real column is the second entry.
            const std::string& kept = columns.size() == 1 ? described.columns.front() : columns[1];
            const auto position = static_cast<std::size_t>(
                std::find(described.columns.begin(), described.columns.end(), kept) -
                described.columns.begin());
            const jet::TableRequest request{index, name, columns};
            const auto table = jet::decodeTablesInChildren(file.get(), size, {&request, 1},
                                                           {std::chrono::seconds(30)}, 3)
                                   .front()
                                   .table;
            ASSERT_NE(table, nullptr) << name << "." << kept;
            // Exactly one column shows that the unknown name neither added a column nor caused the
            // whole table to be decoded.
            ASSERT_EQ(table->columnCount(), 1u) << name << "." << kept;
            EXPECT_EQ(table->column(0).name(), kept);
            ASSERT_EQ(table->rowCount(), described.rows.size()) << name << "." << kept;
            for (std::size_t row = 0; row < described.rows.size(); ++row) {
                // Fatal, so that a wrongly decoded column stops at its first bad row and does not
                // report a failure for each row of the table.
                ASSERT_EQ(table->column(0).value(row), described.rows[row][position])
                    << name << "." << kept << " row " << row;
            }
        }
    }
}

TEST(SharedFixtureRead, RecordsetsReturnTheDescribedRowsInPhysicalOrder) {
    const auto fixture = loadSharedFixture();
    if (!fixture) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    TempDirectory directory;  // the shared file itself may be open, exclusively, in another test
    const auto copy = directory.writeFile("realistic-3k.mdb", fileContents(fixture->database));
    JetEngine engine;
    const auto database = engine.OpenDatabase(copy.string(), true, true);
    for (const auto& [name, described] : fixture->description) {
        // The rows are compared one by one with the description, so the recordset must return them
        // in the described order as well as with the described values.
        const auto rows =
            readRows(*database, selectColumns(name, described.columns), {}, described.columns);
        expectRowsAsDescribed(rows, described, name);
    }
    // Closed while the temporary directory still exists. The directory is declared first and is
    // therefore destroyed last.
    database->Close();
}

}  // namespace
}  // namespace orvanta::testing
