// Every page of a file zeroed in turn, and swapped with the next, each copy read through
// orvanta-query as a user would: every table gives the rows of the whole file, in any
// order (the rows of two swapped pages of one table are only moved), or the tool fails
// with a message. libmdb passes over a page or a row it cannot read without a word, so
// only the reader's own accounting tells a damaged table from a shorter one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "JetTestSupport.h"
#include "data/jet/JetImageDecoder.h"
#include "data/jet/JetMessages.h"
#include "support/CommandRunner.h"
#include "support/SharedFixtures.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

constexpr std::size_t kPageSize = 4096;

enum class PageChange { Zeroed, SwappedWithNext };

std::string changed(const std::string& original, std::size_t page, PageChange change) {
    std::string copy = original;
    if (change == PageChange::Zeroed) {
        copy.replace(page * kPageSize, kPageSize, kPageSize, '\0');
    } else {
        std::swap_ranges(copy.begin() + static_cast<long>(page * kPageSize),
                         copy.begin() + static_cast<long>((page + 1) * kPageSize),
                         copy.begin() + static_cast<long>((page + 1) * kPageSize));
    }
    return copy;
}

// "SELECT [a], [b]… FROM [table]" for every table of the file and every column.
std::vector<std::string> everyColumnOfEveryTable(const std::string& bytes) {
    std::vector<std::byte> image(bytes.size());
    std::memcpy(image.data(), bytes.data(), bytes.size());
    std::vector<std::string> queries;
    const std::vector<std::string> names = jet::readJetTableNames(image);
    for (std::size_t t = 0; t < names.size(); ++t) {
        const Table table = jet::decodeJetTable(image, t);
        std::string query = "SELECT ";
        for (std::size_t c = 0; c < table.columnCount(); ++c) {
            query += (c == 0 ? "[" : ", [") + table.column(c).name() + "]";
        }
        queries.push_back(query + " FROM [" + names[t] + "]");
    }
    return queries;
}

struct ToolReading {
    int exitCode;
    std::vector<std::string> sortedLines;
    std::string err;
};

ToolReading readThroughTool(const std::filesystem::path& file, const std::string& query) {
    const CommandResult result = runCommand({ORVANTA_QUERY_TOOL, file.string(), query});
    std::vector<std::string> lines;
    std::istringstream out(result.out);
    for (std::string line; std::getline(out, line);) {
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return {result.exitCode, std::move(lines), result.err};
}

// Pages `shard`, `shard` + `shards`… of `original`, each zeroed and each swapped with the
// next.
void expectEveryCopyWholeOrRefused(const std::string& original, std::size_t shard,
                                   std::size_t shards) {
    TempDirectory directory;
    const std::vector<std::string> queries = everyColumnOfEveryTable(original);
    std::vector<ToolReading> whole;
    for (const std::string& query : queries) {
        whole.push_back(readThroughTool(directory.writeFile("entero.mdb", original), query));
        ASSERT_EQ(whole.back().exitCode, 0) << query << ": " << whole.back().err;
    }
    const std::size_t pages = original.size() / kPageSize;
    for (std::size_t page = shard; page < pages; page += shards) {
        for (const PageChange change : {PageChange::Zeroed, PageChange::SwappedWithNext}) {
            if (change == PageChange::SwappedWithNext && page + 1 == pages) {
                continue;
            }
            const auto copy = directory.writeFile("copia.mdb", changed(original, page, change));
            const std::string damaged = jet::messages::damaged(copy.string()) + "\n";
            const std::string foreign = jet::messages::notADatabase(copy.string()) + "\n";
            for (std::size_t q = 0; q < queries.size(); ++q) {
                const ToolReading read = readThroughTool(copy, queries[q]);
                const std::string what =
                    "page " + std::to_string(page) +
                    (change == PageChange::Zeroed ? " zeroed: " : " swapped with the next: ") +
                    queries[q];
                if (read.exitCode == 0) {
                    EXPECT_TRUE(read.sortedLines == whole[q].sortedLines)
                        << what << " gives " << read.sortedLines.size() << " lines of "
                        << whole[q].sortedLines.size() << ", or other ones, with success";
                } else {
                    EXPECT_EQ(read.exitCode, 1) << what;
                    EXPECT_TRUE(read.err == damaged || read.err == foreign) << what << read.err;
                }
            }
        }
    }
}

// Both tables over some pages each, so that a page of one swapped with a page of the
// other, and two pages of one table swapped, are among the copies.
TEST(PageSweep, EachPageOfOurOwnFileZeroedOrSwappedGivesTheWholeTablesOrAMessage) {
    std::vector<AgencyRow> agencies;
    agencies.reserve(240);
    for (int i = 0; i < 240; ++i) {
        agencies.push_back({.DSAGENCIA = "Viajes Álamo " + std::to_string(i),
                            .CDSIGLA = i % 3 == 0 ? "RUDAX" : "OTRAS",
                            .CDAGENCIA = static_cast<double>(i),
                            .CAL1 = std::string(static_cast<std::size_t>(i % 60), 'c')});
    }
    std::vector<BrandRow> brands;
    brands.reserve(900);
    for (int i = 0; i < 900; ++i) {
        brands.push_back({.DSMARCA = "Marca " + std::to_string(i % 50),
                          .CDSIGLA = "RUDAX",
                          .CDAGENCIA = static_cast<double>(i % 240)});
    }
    TempDirectory directory;
    expectEveryCopyWholeOrRefused(fileContents(directory.writeDirectory(agencies, brands)), 0, 1);
}

// Memos on pages of their own, rows shuffled over the pages: the large fixture, its pages
// in shards that run side by side.
class PageSweepOfTheLargeFixture : public ::testing::TestWithParam<std::size_t> {};

constexpr std::size_t kShards = 8;

TEST_P(PageSweepOfTheLargeFixture, EachPageZeroedOrSwappedGivesTheWholeTablesOrAMessage) {
    const auto file = sharedFixture("realistic-3k.mdb");
    if (!file) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    expectEveryCopyWholeOrRefused(fileContents(*file), GetParam(), kShards);
}

INSTANTIATE_TEST_SUITE_P(Shards, PageSweepOfTheLargeFixture,
                         ::testing::Range<std::size_t>(0, kShards));

}  // namespace
}  // namespace orvanta::testing
