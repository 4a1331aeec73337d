// The reader of search results reads a recordset column by column into the entry
// columns, and gives the columns it read last again, without reading, for a recordset
// over the very same rows.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "search/ResultTable.h"

namespace orvanta {
namespace {

// Rows of named values, counting how many values were read.
class ListedRows : public Recordset {
  public:
    // The identity stands for the row set: two objects given the same pointer claim the same rows,
    // and a null one claims none.
    ListedRows(std::vector<std::map<std::string, FieldValue, std::less<>>> rows,
               std::shared_ptr<const void> identity)
        : rows_(std::move(rows)), identity_(std::move(identity)) {}

    int reads = 0;

    std::int32_t RecordCount() const override { return static_cast<std::int32_t>(rows_.size()); }
    void MoveFirst() override { position_ = 0; }
    bool Eof() const override { return position_ >= rows_.size(); }
    Field Fields(std::string_view name) const override {
        // Fields is const in the interface, so the count goes through a const_cast, which is valid
        // only while the object itself is not declared const.
        ++const_cast<ListedRows*>(this)->reads;
        const auto& row = rows_.at(position_);
        const auto found = row.find(name);
        // A row may leave out a column, which then reads as null and not as an error.
        return Field{found == row.end() ? FieldValue::null() : found->second};
    }
    void MoveNext() override { ++position_; }
    void Close() override {}
    RowsIdentity rowsIdentity() const override { return RowsIdentity(identity_); }

  private:
    std::vector<std::map<std::string, FieldValue, std::less<>>> rows_;
    std::shared_ptr<const void> identity_;
    std::size_t position_ = 0;
};

// The values are equal on every call, so only the identity can tell two results apart. Each row
// leaves out columns the other has, which brings nulls into the tests.
ListedRows twoAgencies(std::shared_ptr<const void> identity) {
    return ListedRows({{{"DSAGENCIA", FieldValue::text("Viajes Ñandú")},
                        {"CDSIGLA", FieldValue::text("RUDAX")},
                        {"CDAGENCIA", FieldValue::number(12)},
                        {"CDPOSTAL", FieldValue::text("10001")},
                        {"CDSUCUR", FieldValue::number(0)}},
                       {{"DSAGENCIA", FieldValue::text("Alba")},
                        {"CDAGENCIA", FieldValue::number(7)},
                        {"DSMUNI", FieldValue::text("Cáceres")},
                        {"CDPOSTAL", FieldValue::text("")}}},
                      std::move(identity));
}

TEST(ResultReader, ReadsEveryRowIntoTheTenColumnsByTheEntryRules) {
    ListedRows rows = twoAgencies(nullptr);
    const ResultEntryColumns read = readResultColumns(rows);
    ASSERT_EQ(read.rowCount(), 2u);
    for (const auto& column : read.columns) {
        EXPECT_EQ(column.size(), 2u);
    }
    // entry takes the column, counted from 1, then the row, counted from 0. Column 2 joins CDSIGLA
    // and CDAGENCIA into "RUDAX 12"; the second row has the number 7 but no CDSIGLA, so its entry
    // is empty.
    EXPECT_EQ(read.entry(1, 0), "Viajes Ñandú");
    EXPECT_EQ(read.entry(2, 0), "RUDAX 12");
    EXPECT_EQ(read.entry(2, 1), "");  // no prefix
    EXPECT_EQ(read.entry(4, 0), "");  // no town
    EXPECT_EQ(read.entry(4, 1), "");  // an empty postal code
    // A zero is a value and is shown, unlike a null.
    EXPECT_EQ(read.entry(8, 0), "0");
    // Column 11 and row 2 are each just past the end and give an empty text.
    EXPECT_EQ(read.entry(11, 0), "");
    EXPECT_EQ(read.entry(1, 2), "");
}

TEST(ResultReader, TheSameRowsAreReadOnceAndOtherRowsAfresh) {
    const auto identity = std::make_shared<int>(1);
    ResultReader reader;
    ListedRows first = twoAgencies(identity);
    const auto columns = reader.read(first);
    EXPECT_GT(first.reads, 0);

    ListedRows same = twoAgencies(identity);
    // The results are compared as pointers, so equality means that the same columns object was
    // handed out again.
    EXPECT_EQ(reader.read(same), columns);
    EXPECT_EQ(same.reads, 0);

    // This identity is also an int of 1, but in another object: the address counts, not the value.
    ListedRows other = twoAgencies(std::make_shared<int>(1));
    EXPECT_NE(reader.read(other), columns);
    EXPECT_GT(other.reads, 0);
}

TEST(ResultReader, TheLastTwoRowSetsAreKept) {
    const auto a = std::make_shared<int>(1);
    const auto b = std::make_shared<int>(2);
    const auto c = std::make_shared<int>(3);
    ResultReader reader;
    const auto readsOf = [&](const std::shared_ptr<const void>& identity) {
        ListedRows rows = twoAgencies(identity);
        reader.read(rows);
        return rows.reads;
    };
    EXPECT_GT(readsOf(a), 0);
    EXPECT_GT(readsOf(b), 0);
    EXPECT_EQ(readsOf(a), 0);  // back to the first
    EXPECT_EQ(readsOf(b), 0);
    // After a, b, a, b the older set is a, by first read and by last use alike, so c pushes it out
    // under either rule.
    EXPECT_GT(readsOf(c), 0);  // b and c kept now
    EXPECT_GT(readsOf(a), 0);
}

TEST(ResultReader, RowsWithoutAnIdentityAreReadEveryTime) {
    ResultReader reader;
    ListedRows first = twoAgencies(nullptr);
    const auto columns = reader.read(first);
    ListedRows again = twoAgencies(nullptr);
    // Two null identities do not match each other, though the rows are equal.
    EXPECT_NE(reader.read(again), columns);
    EXPECT_GT(again.reads, 0);
    EXPECT_EQ(again.reads, first.reads);
}

TEST(ResultReader, WithoutCachesTheSameRowsAreReadAgainIntoEqualColumns) {
    const auto identity = std::make_shared<int>(1);
    ResultReader reader(Caching::Off);
    ListedRows first = twoAgencies(identity);
    const auto columns = reader.read(first);
    ListedRows same = twoAgencies(identity);
    const auto again = reader.read(same);
    // The pointers differ while the last check compares contents: turning caching off costs reads
    // and changes no result.
    EXPECT_NE(again, columns);
    EXPECT_EQ(same.reads, first.reads);
    EXPECT_EQ(again->columns, columns->columns);
}

}  // namespace
}  // namespace orvanta
