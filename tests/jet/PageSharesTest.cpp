// A large table is decoded by several processes, each reading a share of the table's
// pages; the shares one after the other must be the table, row for row.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "JetTestSupport.h"
#include "data/jet/IsolatedDecoder.h"
#include "data/jet/JetDecodeError.h"
#include "data/jet/JetImageDecoder.h"
#include "data/jet/UniqueFd.h"
#include "support/SharedFixtures.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

// Enough agencies for some dozens of data pages, with nulls, empty texts, accents and
// dates spread over them.
std::vector<AgencyRow> manyAgencies() {
    // The rows depend on `i` alone, so each call builds the same table and a failing row can be
    // traced back to its number.
    std::vector<AgencyRow> rows;
    for (int i = 0; i < 1500; ++i) {
        // The lengths of `CAL1` run from 0 to 39 and start again: row 40 has an empty text, row 79
        // one of 39 letters. Rows therefore differ in size, and pages need not hold equal numbers
        // of them.
        AgencyRow row{.DSAGENCIA = "Viajes Álamo ñ " + std::to_string(i),
                      .CDSIGLA = i % 3 == 0 ? "RUDAX" : "OTRAS",
                      .CDAGENCIA = static_cast<double>(i),
                      .CDSUCUR = static_cast<double>(i % 4),
                      .FECHA_ALTA = 40000.25 + i,
                      .CAL1 = std::string(static_cast<std::size_t>(i % 40), 'c')};
        // Three states of one field: row 0 gets an empty text, row 1 is left unset, rows 2 to 6
        // get a town, and row 7 starts again. An empty text and an absent one must stay distinct
        // through decoding.
        if (i % 7 == 0) {
            row.DSMUNI = "";
        } else if (i % 7 != 1) {
            row.DSMUNI = "Cáceres";
        }
        // Since 7 and 11 share no factor, the absent code meets each state of `DSMUNI`: row 0 has
        // it with an empty text, row 22 with an unset one, row 11 with a town.
        if (i % 11 == 0) {
            row.CDAGENCIA.reset();
        }
        rows.push_back(row);
    }
    return rows;
}

// Holds one written database in two forms: `image_` for decoding inside the test process, `file_`
// for the child processes. Both have the same bytes, so the in-process result can serve as the
// expected one for the children.
class PageShares : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto file = directory_.path() / "Agencias.mdb";
        writeDirectoryDatabase(file, manyAgencies());
        const std::string bytes = fileContents(file);
        image_.resize(bytes.size());
        std::memcpy(image_.data(), bytes.data(), bytes.size());
        file_ = jet::UniqueFd(open(file.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(file_.valid());
        const std::vector<std::string> names = jet::readJetTableNames(std::span(image_));
        // A name that is not found gives `names.size()`, which the assertion below stops before it
        // is used as a table index. A fatal failure in `SetUp` keeps the test body from running.
        agencias_ = static_cast<std::size_t>(std::find(names.begin(), names.end(), "Agencias") -
                                             names.begin());
        ASSERT_LT(agencias_, names.size());
    }

    // Turns the columns into one vector per row, so that shares can be joined by appending and
    // compared by value, whatever the tables' own storage. The row count survives even where a
    // table has no columns.
    static std::vector<std::vector<FieldValue>> rowsOf(const Table& table) {
        std::vector<std::vector<FieldValue>> rows(table.rowCount());
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (std::size_t c = 0; c < table.columnCount(); ++c) {
                rows[row].push_back(table.column(c).value(row));
            }
        }
        return rows;
    }

    // Decoders read the file itself.
    std::vector<jet::TableDecoding> decodeInChildren(const jet::TableRequest& table,
                                                     std::size_t shares) const {
        // The request is passed as a run of one element pointing at the caller's object, which
        // must stay alive until the call returns.
        return jet::decodeTablesInChildren(file_.get(), image_.size(), {&table, 1},
                                           {std::chrono::seconds(30)}, shares);
    }

    TempDirectory directory_;
    std::vector<std::byte> image_;
    jet::UniqueFd file_;
    std::size_t agencias_ = 0;
};

// The decoder that read the catalog decodes the first table asked from the file it read
// then: handed a descriptor of another, empty file, only new decoders read that one.
TEST_F(PageShares, TheDecoderThatReadTheCatalogDecodesTheFirstTableFromItsOwnFile) {
    jet::CatalogReading catalog =
        jet::readTableNamesInChild(file_.get(), image_.size(), {std::chrono::seconds(30)});
    ASSERT_EQ(catalog.verdict, jet::DecodeVerdict::Decoded);
    ASSERT_NE(catalog.decoder, nullptr);
    const jet::UniqueFd empty(
        open(directory_.writeFile("vacio.mdb", "").c_str(), O_RDONLY | O_CLOEXEC));
    const jet::TableRequest table{agencias_, "Agencias"};
    // The size given is that of the real file although the descriptor's file has no bytes, so a
    // successful decoding cannot have come from this descriptor. The move hands the waiting
    // decoder over; `catalog.decoder` is not to be used afterwards.
    const auto waited =
        jet::decodeTablesInChildren(empty.get(), image_.size(), {&table, 1},
                                    {std::chrono::seconds(30)}, 1, std::move(catalog.decoder));
    ASSERT_EQ(waited.front().verdict, jet::DecodeVerdict::Decoded);
    EXPECT_EQ(rowsOf(*waited.front().table),
              rowsOf(jet::decodeJetTable(std::span(image_), agencias_)));
    // The same request without the waiting decoder must fail, which shows that the success above
    // was owed to it.
    const auto fresh = jet::decodeTablesInChildren(empty.get(), image_.size(), {&table, 1},
                                                   {std::chrono::seconds(30)}, 1);
    EXPECT_NE(fresh.front().verdict, jet::DecodeVerdict::Decoded);
}

TEST_F(PageShares, TheSharesInOrderAreTheTableHoweverManyThereAre) {
    const Table whole = jet::decodeJetTable(std::span(image_), agencias_);
    // Fixes the count independently: shares and whole losing the same rows would otherwise still
    // compare equal.
    ASSERT_EQ(whole.rowCount(), 1500u);
    const auto expected = rowsOf(whole);
    // Two and three split the pages; five hundred leaves most shares without a page.
    for (const std::size_t count : {2, 3, 500}) {
        std::vector<std::vector<FieldValue>> joined;
        std::size_t sharesWithRows = 0;
        for (std::size_t index = 0; index < count; ++index) {
            const Table share = jet::decodeJetTable(std::span(image_), agencias_, {index, count});
            ASSERT_EQ(share.columnCount(), whole.columnCount()) << count;
            const auto rows = rowsOf(share);
            sharesWithRows += rows.empty() ? 0 : 1;
            // Appending in index order makes the comparison below catch a row lost, repeated or
            // moved at the border between two shares.
            joined.insert(joined.end(), rows.begin(), rows.end());
        }
        EXPECT_EQ(joined, expected) << count << " shares";
        // Without this, a split that put all the pages in one share would pass. With two shares it
        // means that both hold rows.
        EXPECT_GT(sharesWithRows, 1u) << count << " shares";
    }
    // Share indices start at zero, so three shares are 0, 1 and 2, and index 3 is the first one
    // refused.
    EXPECT_THROW(jet::decodeJetTable(std::span(image_), agencias_, {3, 3}), jet::JetDecodeError);
}

TEST_F(PageShares, ChildrenDecodingSharesAtOnceGiveTheWholeTable) {
    const Table whole = jet::decodeJetTable(std::span(image_), agencias_);
    const jet::TableRequest agencias{agencias_, "Agencias"};
    for (const std::size_t shares : {1, 4}) {
        const auto table = decodeInChildren(agencias, shares).front().table;
        ASSERT_NE(table, nullptr) << shares;
        EXPECT_EQ(rowsOf(*table), rowsOf(whole)) << shares;
    }
    // A name the catalog does not give to that table is an answer to refuse.
    const jet::TableRequest misnamed{agencias_, "MARCAS"};
    // Copied out by value, because the vector returned by the call is gone at the end of this
    // statement.
    const jet::TableDecoding refused = decodeInChildren(misnamed, 4).front();
    EXPECT_EQ(refused.table, nullptr);
    EXPECT_EQ(refused.verdict, jet::DecodeVerdict::Damaged);
}

// The rows the table's definition counts, which only the shares together can be held to:
// a count above the rows is a loss, one below it a count Access left short.
TEST_F(PageShares, TheSharesTogetherAreHeldToTheRowsTheDefinitionCounts) {
    constexpr std::size_t kRowCountOffset = 0x10;
    std::string bytes = fileContents(directory_.path() / "Agencias.mdb");
    std::size_t count = 0;
    for (std::size_t page = 0; page < bytes.size() / 4096 && count == 0; ++page) {
        std::uint32_t rows = 0;
        std::memcpy(&rows, bytes.data() + page * 4096 + kRowCountOffset, 4);
        // Zero can stand for "not found" since an offset found is at least 0x10; on page 3 it
        // would be 3 * 4096 + 16 = 12304. Asking for both the page's first byte and the count
        // keeps another table's definition from being taken.
        count = bytes[page * 4096] == '\x02' && rows == 1500 ? page * 4096 + kRowCountOffset : 0;
    }
    ASSERT_NE(count, 0u) << "no definition counts the agencies";
    struct Case {
        std::uint32_t counted;
        bool whole;
    };
    for (const Case c : {Case{1501, false}, Case{1499, true}}) {
        // Both cases overwrite the same four bytes, so the second needs no restoring of the first.
        std::memcpy(bytes.data() + count, &c.counted, 4);
        const auto file = directory_.writeFile("contado.mdb", bytes);
        const jet::UniqueFd fd(open(file.c_str(), O_RDONLY | O_CLOEXEC));
        const jet::TableRequest agencias{agencias_, "Agencias"};
        // The outcome must not depend on the split: one of four shares holds fewer rows than the
        // count, and that alone must not be taken for damage.
        for (const std::size_t shares : {1, 4}) {
            const jet::TableDecoding decoded = jet::decodeTablesInChildren(
                fd.get(), bytes.size(), {&agencias, 1}, {std::chrono::seconds(30)}, shares)[0];
            if (c.whole) {
                ASSERT_NE(decoded.table, nullptr) << c.counted << " counted, " << shares;
                EXPECT_EQ(decoded.table->rowCount(), 1500u) << c.counted << " counted, " << shares;
            } else {
                EXPECT_EQ(decoded.verdict, jet::DecodeVerdict::Damaged) << shares << " shares";
            }
        }
    }
}

// The files Access saved: overflow rows, memos on pages of their own, columns refused by
// name. Each table's three shares in order are the table.
TEST(PageSharesOfAccessFiles, TheSharesInOrderAreEachTable) {
    const auto fixtures = sharedFixturesDirectory();
    if (!fixtures || !std::filesystem::is_directory(*fixtures / "access")) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    for (const auto& entry : std::filesystem::directory_iterator(*fixtures / "access")) {
        if (entry.path().extension() == ".md") {
            continue;
        }
        const std::string bytes = fileContents(entry.path());
        std::vector<std::byte> image(bytes.size());
        std::memcpy(image.data(), bytes.data(), bytes.size());
        const std::size_t tables = jet::readJetTableNames(image).size();
        for (std::size_t t = 0; t < tables; ++t) {
            const Table whole = jet::decodeJetTable(image, t);
            std::vector<ColumnData> joined;
            for (std::size_t index = 0; index < 3; ++index) {
                const Table share = jet::decodeJetTable(image, t, {index, 3});
                // Checked before the loop below, which indexes the share's columns by the whole
                // table's count.
                ASSERT_EQ(share.columnCount(), whole.columnCount());
                for (std::size_t c = 0; c < whole.columnCount(); ++c) {
                    if (index == 0) {
                        joined.push_back(share.column(c));
                    } else {
                        // The earlier shares go on the left, as the order of the arguments is the
                        // order of the rows. Joining column by column puts `ColumnData::joined`
                        // itself to the test, which `rowsOf` would bypass.
                        joined[c] = ColumnData::joined(joined[c], share.column(c));
                    }
                }
            }
            for (std::size_t c = 0; c < whole.columnCount(); ++c) {
                // A fatal check, since the loop below reads `joined[c]` at each row of the whole
                // table and a shorter column would be read past its end.
                ASSERT_EQ(joined[c].size(), whole.rowCount())
                    << entry.path() << " " << whole.name();
                for (std::size_t row = 0; row < whole.rowCount(); ++row) {
                    EXPECT_EQ(joined[c].value(row), whole.column(c).value(row))
                        << entry.path() << " " << whole.name() << " row " << row;
                }
            }
        }
    }
}

}  // namespace
}  // namespace orvanta::testing
