// Page-level facts the reader depends on but can't report when they go wrong: pages filled
// to their last byte, the 255-row limit, usage maps over many bitmap blocks, the header's key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "jetwriter/HeaderPage.h"
#include "jetwriter/JetWriter.h"
#include "jetwriter/UsageMaps.h"
#include "support/MdbTools.h"
#include "support/TempDirectory.h"

namespace orvanta::jet {
namespace {

using ::testing::ElementsAre;

// After the header, the shared free-space map and the catalog's definition.
constexpr std::uint32_t kFirstUserDefinitionPage = 3;

struct DataPageSummary {
    unsigned rows;
    unsigned freeSpace;
};

std::uint32_t readU32(const std::vector<unsigned char>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

unsigned readU16(const std::vector<unsigned char>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8;
}

// Row count and free space of each data page owned by the table defined on `owner`.
std::vector<DataPageSummary> dataPagesOf(const std::filesystem::path& file, std::uint32_t owner) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<DataPageSummary> pages;
    for (std::size_t start = 0; start + kPageSize <= bytes.size(); start += kPageSize) {
        if (bytes[start] == 0x01 && readU32(bytes, start + 4) == owner) {
            pages.push_back({readU16(bytes, start + 0x0C), readU16(bytes, start + 2)});
        }
    }
    return pages;
}

struct PageSplitCase {
    const char* what;
    WriterTable table;
    unsigned firstPageRows;
    bool firstPageFull;
};

std::vector<PageSplitCase> pageSplitCases() {
    // Two compressed texts of 150 and 147 characters make a 312-byte row; with its offset
    // entry, 13 such rows fill the 4082 bytes after the page header exactly.
    WriterTable full{"Lleno", {{"A", WriterType::Text, 255}, {"B", WriterType::Text, 255}}, {}};
    for (int i = 0; i < 14; ++i) {
        full.rows.push_back({FieldValue::text(std::string(150, static_cast<char>('a' + i))),
                             FieldValue::text(std::string(147, 'y'))});
    }
    // 7-byte rows: the 255-row limit comes long before the space runs out.
    WriterTable many{"Cortas", {{"Codigo", WriterType::Long}}, {}};
    for (int i = 0; i < 256; ++i) {
        many.rows.push_back({FieldValue::number(i)});
    }
    return {{"page filled to its last byte", full, 13, true},
            {"row limit of a page", many, 255, false}};
}

TEST(JetWriterLayout, NextRowStartsANewPageWhenAPageIsFullOrHas255Rows) {
    testing::TempDirectory dir;
    for (const PageSplitCase& c : pageSplitCases()) {
        SCOPED_TRACE(c.what);
        const auto file = dir.writeDatabase(c.table.name + ".mdb", {c.table});

        const auto pages = dataPagesOf(file, kFirstUserDefinitionPage);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0].rows, c.firstPageRows);
        EXPECT_EQ(pages[0].freeSpace == 0, c.firstPageFull);
        EXPECT_EQ(pages[1].rows, 1u);
        const testing::ExportedTable exported = testing::mdbExport(file, c.table.name);
        ASSERT_EQ(exported.rows.size(), c.table.rows.size());
        for (std::size_t i = 0; i < exported.rows.size(); ++i) {
            for (std::size_t k = 0; k < c.table.columns.size(); ++k) {
                EXPECT_EQ(exported.rows[i][k], c.table.rows[i][k].toText()) << "row " << i;
            }
        }
    }
}

bool marks(const Page& bitmap, std::uint32_t bit) {
    return (bitmap[4 + bit / 8] >> (bit % 8)) & 1;
}

std::uint32_t reference(const std::vector<std::uint8_t>& row, std::size_t index) {
    const std::size_t at = 1 + 4 * index;
    return row[at] | row[at + 1] << 8 | row[at + 2] << 16 |
           static_cast<std::uint32_t>(row[at + 3]) << 24;
}

// Files that large are slow to write and read in a unit test, so the block arithmetic is
// checked here and the reader's side was confirmed once by hand on a 37,000-page file.
TEST(JetWriterLayout, OwnedPagesMapCoversRangesAcrossBitmapBlocks) {
    const OwnedPagesMap across = buildOwnedPagesMap({kPagesPerBitmap - 6, 10}, 50000);
    ASSERT_EQ(across.row.size(), 9u);
    EXPECT_EQ(across.row[0], 0x01);
    EXPECT_EQ(reference(across.row, 0), 50000u);
    EXPECT_EQ(reference(across.row, 1), 50001u);
    ASSERT_EQ(across.bitmaps.size(), 2u);
    EXPECT_FALSE(marks(across.bitmaps[0], kPagesPerBitmap - 7));
    EXPECT_TRUE(marks(across.bitmaps[0], kPagesPerBitmap - 6));
    EXPECT_TRUE(marks(across.bitmaps[0], kPagesPerBitmap - 1));
    EXPECT_TRUE(marks(across.bitmaps[1], 0));
    EXPECT_TRUE(marks(across.bitmaps[1], 3));
    EXPECT_FALSE(marks(across.bitmaps[1], 4));
    EXPECT_EQ(across.bitmaps[1][0], 0x05);

    const OwnedPagesMap later = buildOwnedPagesMap({kPagesPerBitmap + 100, 5}, 7);
    ASSERT_EQ(later.row.size(), 9u);
    EXPECT_EQ(reference(later.row, 0), 0u);  // no page of the first block
    EXPECT_EQ(reference(later.row, 1), 7u);
    ASSERT_EQ(later.bitmaps.size(), 1u);
    EXPECT_TRUE(marks(later.bitmaps[0], 100));
    EXPECT_TRUE(marks(later.bitmaps[0], 104));
    EXPECT_FALSE(marks(later.bitmaps[0], 105));

    const OwnedPagesMap none = buildOwnedPagesMap({0, 0}, 9);
    EXPECT_THAT(none.row, ElementsAre(0x01, 0, 0, 0, 0));  // never shorter than five bytes
    EXPECT_TRUE(none.bitmaps.empty());
}

TEST(JetWriterLayout, HeaderKeystreamMatchesTheFormatsKnownAnswer) {
    constexpr std::array<std::uint8_t, 4> key{0xC7, 0xDA, 0x39, 0x6B};
    std::array<std::uint8_t, 8> bytes{};
    rc4Apply(key, bytes);
    EXPECT_THAT(bytes, ElementsAre(0xb5, 0x6f, 0x03, 0x62, 0x61, 0x08, 0xc2, 0x55));
}

}  // namespace
}  // namespace orvanta::jet
