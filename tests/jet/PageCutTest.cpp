// Files cut short at a page boundary, as a copy that stopped early leaves them: every
// table of every cut reads exactly as in the whole file, or the file is damaged; never a
// part of a table with success. libmdb ends a scan in silence at a page it cannot read,
// so only the reader's own checks tell a cut table from a short one.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "JetTestSupport.h"
#include "data/EngineError.h"
#include "data/jet/JetDecodeError.h"
#include "data/jet/JetEngine.h"
#include "data/jet/JetImageDecoder.h"
#include "data/jet/JetMessages.h"
#include "support/SharedFixtures.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

// Byte 0x14 of the header: 0 for Jet 3, whose pages are 2 KiB; later formats use 4 KiB.
std::size_t pageSizeOf(const std::vector<std::byte>& image) {
    return image.at(0x14) == std::byte{0} ? 2048 : 4096;
}

std::vector<std::byte> imageOf(const std::filesystem::path& file) {
    const std::string bytes = fileContents(file);
    std::vector<std::byte> image(bytes.size());
    std::memcpy(image.data(), bytes.data(), bytes.size());
    return image;
}

// The first difference between two readings of a table, or nothing when they are equal.
std::optional<std::string> differenceBetween(const Table& read, const Table& whole) {
    if (read.columnCount() != whole.columnCount() || read.rowCount() != whole.rowCount()) {
        return std::to_string(read.rowCount()) + " rows of " + std::to_string(whole.rowCount());
    }
    for (std::size_t c = 0; c < whole.columnCount(); ++c) {
        for (std::size_t row = 0; row < whole.rowCount(); ++row) {
            if (!(read.column(c).value(row) == whole.column(c).value(row))) {
                return whole.column(c).name() + " differs in row " + std::to_string(row);
            }
        }
    }
    return std::nullopt;
}

std::vector<Table> wholeTables(std::vector<std::byte>& image) {
    std::vector<Table> tables;
    const std::size_t count = jet::readJetTableNames(image).size();
    for (std::size_t t = 0; t < count; ++t) {
        tables.push_back(jet::decodeJetTable(image, t));
    }
    return tables;
}

// Each table of the first `length` bytes, decoded in this process as the decoding child
// does; a table the reader refuses as damaged is fine.
void expectWholeOrDamaged(std::vector<std::byte>& image, std::size_t length,
                          const std::vector<Table>& whole) {
    std::vector<std::byte> cut(image.begin(), image.begin() + static_cast<long>(length));
    for (std::size_t t = 0; t < whole.size(); ++t) {
        try {
            const Table read = jet::decodeJetTable(cut, t);
            const auto difference = differenceBetween(read, whole[t]);
            EXPECT_FALSE(difference)
                << whole[t].name() << " cut to " << length << " bytes: " << *difference;
        } catch (const jet::JetDecodeError&) {
        }
    }
}

void expectEveryCutWholeOrDamaged(const std::filesystem::path& file) {
    SCOPED_TRACE(file.filename().string());
    std::vector<std::byte> image = imageOf(file);
    const std::vector<Table> whole = wholeTables(image);
    const std::size_t pageSize = pageSizeOf(image);
    for (std::size_t length = pageSize; length < image.size(); length += pageSize) {
        expectWholeOrDamaged(image, length, whole);
    }
}

TEST(PageCut, EveryCutOfTheLargeFixtureGivesEachTableWholeOrDamaged) {
    const auto file = sharedFixture("realistic-3k.mdb");
    if (!file) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    expectEveryCutWholeOrDamaged(*file);
}

// Jet 3 pages of 2 KiB, overflow rows, memos and every later format.
TEST(PageCut, EveryCutOfEachAccessFileGivesEachTableWholeOrDamaged) {
    const auto fixtures = sharedFixturesDirectory();
    if (!fixtures) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    for (const auto& entry : std::filesystem::directory_iterator(*fixtures / "access")) {
        if (entry.path().extension() != ".md") {
            expectEveryCutWholeOrDamaged(entry.path());
        }
    }
}

// The same for a memo whose pages lie past the end: libmdb reads it as the empty text.
// Row 77 of Agencias keeps its remark of 5,584 bytes on a chain of pages from page 35.
TEST(PageCut, AMemoContinuedPastTheEndIsDamage) {
    const auto file = sharedFixture("realistic-3k.mdb");
    if (!file) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    std::vector<std::byte> image = imageOf(*file);
    constexpr std::size_t kMemoHeader = 140'632;
    const std::vector<std::byte> header(image.begin() + kMemoHeader,
                                        image.begin() + kMemoHeader + 8);
    ASSERT_EQ(header,
              (std::vector<std::byte>{std::byte{0xd0}, std::byte{0x15}, std::byte{0}, std::byte{0},
                                      std::byte{0}, std::byte{35}, std::byte{0}, std::byte{0}}))
        << "the fixture changed";
    const std::size_t agencias = 0;
    ASSERT_EQ(jet::readJetTableNames(image).at(agencias), "Agencias");
    EXPECT_NO_THROW(jet::decodeJetTable(image, agencias));
    const auto pastTheEnd = static_cast<std::uint32_t>(image.size() / 4096 + 10);
    image[kMemoHeader + 5] = static_cast<std::byte>(pastTheEnd & 0xff);
    image[kMemoHeader + 6] = static_cast<std::byte>(pastTheEnd >> 8);
    EXPECT_THROW(jet::decodeJetTable(image, agencias), jet::JetDecodeError);
}

std::string selectEveryColumn(const Table& table) {
    std::string query = "SELECT ";
    for (std::size_t c = 0; c < table.columnCount(); ++c) {
        query += (c == 0 ? "[" : ", [") + table.column(c).name() + "]";
    }
    return query + " FROM [" + table.name() + "]";
}

std::vector<std::string> columnNames(const Table& table) {
    std::vector<std::string> names;
    for (std::size_t c = 0; c < table.columnCount(); ++c) {
        names.push_back(table.column(c).name());
    }
    return names;
}

// One cut copy read through the engine and its decoding children, as the program reads it.
void expectEngineReadsWholeOrDamaged(const std::filesystem::path& copy,
                                     const std::vector<Table>& whole) {
    const std::string damaged = jet::messages::damaged(copy.string());
    try {
        JetEngine engine;
        const auto database = engine.OpenDatabase(copy.string(), true, true);
        for (const Table& table : whole) {
            try {
                const auto rows =
                    readRows(*database, selectEveryColumn(table), {}, columnNames(table));
                ASSERT_EQ(rows.size(), table.rowCount()) << table.name() << " in " << copy;
                for (std::size_t row = 0; row < rows.size(); ++row) {
                    for (std::size_t c = 0; c < table.columnCount(); ++c) {
                        ASSERT_EQ(rows[row][c], table.column(c).value(row))
                            << table.name() << " row " << row << " in " << copy;
                    }
                }
            } catch (const EngineError& error) {
                EXPECT_EQ(error.description(), damaged) << table.name();
            }
        }
    } catch (const EngineError& error) {
        EXPECT_EQ(error.description(), damaged);
    }
}

// A sample of the cuts, among them one that once gave no brand and 2,997 of 3,000
// agencies with success.
TEST(PageCut, TheEngineReadsACutFileWholeOrSaysItIsDamaged) {
    const auto file = sharedFixture("realistic-3k.mdb");
    if (!file) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    std::vector<std::byte> image = imageOf(*file);
    const std::vector<Table> whole = wholeTables(image);
    const std::string bytes = fileContents(*file);
    TempDirectory directory;
    std::vector<std::size_t> lengths{1'404'928};
    for (std::size_t length = 4096; length < bytes.size(); length += std::size_t{29} * 4096) {
        lengths.push_back(length);
    }
    for (const std::size_t length : lengths) {
        const auto copy = directory.writeFile("cortado-" + std::to_string(length) + ".mdb",
                                              bytes.substr(0, length));
        expectEngineReadsWholeOrDamaged(copy, whole);
    }
}

}  // namespace
}  // namespace orvanta::testing
