// A text column carries the most characters its definition allows, as mdbtools' own
// schema reading gives it: Jet 3 counts a text's size in bytes of one character each,
// Jet 4 and later in UTF-16 units of two bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "JetTestSupport.h"
#include "data/jet/JetDecodeError.h"
#include "data/jet/JetImageDecoder.h"
#include "support/CommandRunner.h"
#include "support/SharedFixtures.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

// "[NAME]  Text (N)" of every text column of every table, keyed "table.column".
std::map<std::string, std::uint32_t> schemaTextSizes(const std::filesystem::path& file) {
    const CommandResult schema = runCommand({"mdb-schema", file.string()});
    EXPECT_EQ(schema.exitCode, 0) << schema.err;
    const std::regex table(R"(CREATE TABLE \[([^\]]+)\])");
    const std::regex text(R"(^\s*\[([^\]]+)\]\s+Text \((\d+)\))");
    std::map<std::string, std::uint32_t> sizes;
    std::string current;
    std::istringstream lines(schema.out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, table)) {
            current = match[1];
        } else if (std::regex_search(line, match, text)) {
            sizes[current + "." + match[1].str()] =
                static_cast<std::uint32_t>(std::stoul(match[2]));
        }
    }
    return sizes;
}

struct TextMaximums {
    std::map<std::string, std::uint32_t> byColumn;  // of the columns that have one, as above
    std::vector<std::string> tablesRead;
};

// Tables the reader refuses are left out: which tables read is for other tests to say.
TextMaximums decodedTextMaximums(const std::filesystem::path& file) {
    const std::string bytes = fileContents(file);
    std::vector<std::byte> image(bytes.size());
    std::memcpy(image.data(), bytes.data(), bytes.size());
    TextMaximums maximums;
    const std::vector<std::string> names = jet::readJetTableNames(image);
    for (std::size_t t = 0; t < names.size(); ++t) {
        try {
            const Table table = jet::decodeJetTable(image, t);
            maximums.tablesRead.push_back(table.name());
            for (std::size_t c = 0; c < table.columnCount(); ++c) {
                const ColumnData& column = table.column(c);
                if (column.maxCharacters() != ColumnData::noMaximum) {
                    maximums.byColumn[table.name() + "." + column.name()] = column.maxCharacters();
                }
            }
        } catch (const jet::JetDecodeError&) {
        }
    }
    return maximums;
}

// The schema's sizes of the columns of `tables`.
std::map<std::string, std::uint32_t> sizesOfTables(std::map<std::string, std::uint32_t> sizes,
                                                   const std::vector<std::string>& tables) {
    std::erase_if(sizes, [&](const auto& entry) {
        return std::none_of(tables.begin(), tables.end(),
                            [&](const std::string& t) { return entry.first.starts_with(t + "."); });
    });
    return sizes;
}

TEST(DeclaredLength, TextColumnsCarryTheirDeclaredCharactersInEveryFormat) {
    for (const char* name :
         {"realistic-3k.mdb", "access/V1997_testV1997.mdb", "access/V2003_testUnicodeCompV2003.mdb",
          "access/V2007_test2V2007.accdb"}) {
        const auto file = sharedFixture(name);
        if (!file) {
            ORVANTA_SHARED_FIXTURE_MISSING();
        }
        const TextMaximums decoded = decodedTextMaximums(*file);
        const auto expected = sizesOfTables(schemaTextSizes(*file), decoded.tablesRead);
        EXPECT_FALSE(expected.empty()) << name;
        EXPECT_EQ(decoded.byColumn, expected) << name;
    }
}

TEST(DeclaredLength, OurWriterDeclaresTheWidthItWasGiven) {
    const TempDirectory directory;
    const auto file = directory.path() / "Agencias.mdb";
    writeDirectoryDatabase(file, {AgencyRow{.DSAGENCIA = "Viajes Sol"}});
    const auto maximums = decodedTextMaximums(file).byColumn;
    EXPECT_EQ(maximums, schemaTextSizes(file));
    EXPECT_EQ(maximums.at("Agencias.DSAGENCIA"), 255U);
    EXPECT_EQ(maximums.count("Agencias.OBSERVACIONES"), 0U);  // a memo
}

}  // namespace
}  // namespace orvanta::testing
