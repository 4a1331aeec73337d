// Hundreds of slightly damaged copies of real files, each read in this process through
// the engine: every one gives rows or an engine error. libmdb crashes or loops on some
// of them; the decoding child keeps that away from the program.
#include <gtest/gtest.h>

#include <random>

#include "JetTestSupport.h"
#include "data/EngineError.h"
#include "data/jet/JetEngine.h"
#include "data/text/Utf8.h"
#include "support/SharedFixtures.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

// Offsets are computed in pages of this size, so page 2 begins at byte 8192.
constexpr std::size_t kPageSize = 4096;
constexpr std::size_t kCatalogPage = 2;

// The catalog's rows, with the property blobs that libmdb's own catalog reader trips
// over, live on the data pages owned by page 2.
enum class Damage {
    // The order of these values matters: each test adds a constant to the value to seed its random
    // numbers, so moving an entry changes which damaged copies are made.
    BitFlips,
    RandomWords,
    Truncation,
    CatalogPage,
    CatalogRows,
    TableDefinitionPages
};

struct DamageCase {
    Damage damage;
    int copies;
};

// The returned text becomes the last part of the test's name, so it must be unique within a suite
// and hold only letters, digits or underscores. The switch has no default, which lets a compiler
// warn when a new kind of damage is not named here.
std::string damageName(const ::testing::TestParamInfo<DamageCase>& info) {
    switch (info.param.damage) {
        case Damage::BitFlips:
            return "BitFlips";
        case Damage::RandomWords:
            return "RandomWords";
        case Damage::Truncation:
            return "Truncation";
        case Damage::CatalogPage:
            return "CatalogPage";
        case Damage::CatalogRows:
            return "CatalogRows";
        case Damage::TableDefinitionPages:
            return "TableDefinitionPages";
    }
    return "Unknown";
}

// Where a mutation may land: the whole file, or some of its pages.
std::vector<std::pair<std::size_t, std::size_t>> targetRanges(const std::string& file,
                                                              Damage damage) {
    // Each pair is a start offset and a length in bytes.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    if (damage == Damage::CatalogPage) {
        ranges.emplace_back(kCatalogPage * kPageSize, kPageSize);
    } else if (damage == Damage::TableDefinitionPages || damage == Damage::CatalogRows) {
        // The division leaves out an incomplete last page, so the first byte and the four bytes at
        // offset 4 can be read from every page visited.
        for (std::size_t page = 0; page < file.size() / kPageSize; ++page) {
            const std::string_view bytes =
                std::string_view(file).substr(page * kPageSize, kPageSize);
            // In this format the first byte of a page gives its type: 2 is a table definition and
            // 1 is a data page.
            const bool definition = bytes[0] == '\x02';
            // Bytes 4 to 7 of a data page name the page that owns it, low byte first. The explicit
            // length of 4 is needed because the literal contains zero bytes, at which a plain
            // conversion would stop.
            const bool catalogRows =
                bytes[0] == '\x01' && bytes.substr(4, 4) == std::string_view("\x02\0\0\0", 4);
            if (damage == Damage::TableDefinitionPages ? definition : catalogRows) {
                ranges.emplace_back(page * kPageSize, kPageSize);
            }
        }
    } else {
        // Bit flips and random words may land anywhere, headers included.
        ranges.emplace_back(0, file.size());
    }
    return ranges;
}

// The generator is taken by reference and advances with each call, so successive copies are
// damaged differently, while a fixed seed repeats the same series on the next run.
std::string damaged(const std::string& file, Damage damage, std::mt19937& random) {
    std::string copy = file;
    if (damage == Damage::Truncation) {
        // The length is below the full size, so at least one byte is lost, and an empty file is
        // possible. Half of the cuts are rounded down to a page boundary: 10000 becomes 8192,
        // which leaves whole pages but too few of them.
        const std::size_t length = random() % copy.size();
        copy.resize(random() % 2 == 0 ? length - length % kPageSize : length);
        return copy;
    }
    const auto ranges = targetRanges(file, damage);
    // Between one and eight places are damaged in each copy.
    const int mutations = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < mutations; ++i) {
        const auto& [start, length] = ranges[random() % ranges.size()];
        // Stopping four bytes short keeps the widest write inside the chosen range. In a page of
        // 4096 bytes the last offset is 4091, and a write of four bytes there ends at 4094.
        const std::size_t offset = start + random() % (length - 4);
        // RandomWords takes this branch every time. The other kinds take it for about one mutation
        // in three and otherwise flip a single bit.
        if (damage == Damage::RandomWords || random() % 3 == 0) {
            const std::size_t width = random() % 2 == 0 ? 2 : 4;
            for (std::size_t b = 0; b < width; ++b) {
                copy[offset + b] = static_cast<char>(random());
            }
        } else {
            copy[offset] = static_cast<char>(copy[offset] ^ (1 << (random() % 8)));
        }
    }
    return copy;
}

// Each copy adds to one of the two counts. A copy that opens counts as read even when its queries
// fail; refused means that opening it gave the engine error.
struct Outcome {
    int read = 0;
    int refused = 0;
};

// Reads every column of the first rows of the table: enough to use what was decoded
// without spending the test's time on row after row of sound data.
void readFirstRows(Database& database, const std::string& table,
                   const std::vector<std::string>& columns) {
    // A name lost to the damage makes this call throw an EngineError, which the caller catches for
    // each table.
    const auto rows = database.OpenRecordset(selectColumns(table, columns), {});
    for (int row = 0; row < 200 && !rows->Eof(); ++row, rows->MoveNext()) {
        for (const std::string& column : columns) {
            // Whatever bytes the damage left in a value, its text must still be valid UTF-8.
            EXPECT_TRUE(isValidUtf8(rows->Fields(column).Value.toText()));
        }
    }
}

// Opens the copy and reads both tables, as far as the copy allows.
void readDamagedCopy(JetEngine& engine, const std::filesystem::path& file, Outcome& outcome) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> tables = {
        {"Agencias",
         {"DSAGENCIA", "CDSIGLA", "CDAGENCIA", "CDSUCUR", "FECHA_ALTA", "CAL1", "DSMUNI",
          "IT_REGVOL"}},
        {"MARCAS", {"DSMARCA", "CDSIGLA", "CDAGENCIA"}}};
    try {
        const auto database = engine.OpenDatabase(file.string(), true, true);
        for (const auto& [table, columns] : tables) {
            // The inner handler keeps a failure in the first table from preventing the read of the
            // second.
            try {
                readFirstRows(*database, table, columns);
            } catch (const EngineError&) {
                // a damaged column name or table name: the query cannot run
            }
        }
        ++outcome.read;
    } catch (const EngineError& error) {
        EXPECT_FALSE(error.description().empty());
        ++outcome.refused;
    }
}

void readDamagedCopies(const std::string& original, const DamageCase& damage, unsigned seed) {
    TempDirectory directory;
    JetEngine engine(JetEngineOptions{std::chrono::milliseconds(2000)});
    // One generator serves all the copies, so the content of a copy depends on how many were made
    // before it.
    std::mt19937 random(seed);
    Outcome outcome;
    for (int copy = 0; copy < damage.copies; ++copy) {
        // Each copy has its own name and is removed once read, so the directory holds one at a
        // time.
        const auto file = directory.writeFile("copia-" + std::to_string(copy) + ".mdb",
                                              damaged(original, damage.damage, random));
        readDamagedCopy(engine, file, outcome);
        std::filesystem::remove(file);
    }
    std::cout << outcome.read << " copies read, " << outcome.refused << " refused\n";
    // This fails if a copy was counted in neither way or in both.
    EXPECT_EQ(outcome.read + outcome.refused, damage.copies);
}

std::vector<AgencyRow> manyAgencies() {
    std::vector<AgencyRow> agencies;
    for (int round = 0; round < 14; ++round) {
        for (AgencyRow agency : sampleAgencies()) {
            // The shift gives each round its own agency codes: 12 becomes 112 in the second round
            // and 1312 in the fourteenth. The code is dereferenced, so every sample agency must
            // have one.
            agency.CDAGENCIA = *agency.CDAGENCIA + 100 * round;
            agencies.push_back(agency);
        }
    }
    return agencies;
}

std::vector<BrandRow> manyBrands() {
    std::vector<BrandRow> brands;
    for (int round = 0; round < 40; ++round) {
        for (BrandRow brand : sampleBrands()) {
            // The remainder keeps brand codes within the shifts used for the agencies. Round 14
            // starts again at no shift, and the last round, 39, adds 1100.
            brand.CDAGENCIA = *brand.CDAGENCIA + 100 * (round % 14);
            brands.push_back(brand);
        }
    }
    return brands;
}

class DamagedOwnFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedOwnFile, EveryCopyGivesRowsOrAnEngineError) {
    TempDirectory directory;
    const std::string original =
        fileContents(directory.writeDirectory(manyAgencies(), manyBrands()));
    // The seeds run from 11 for BitFlips to 16 for TableDefinitionPages, so each kind of damage
    // has its own repeatable series.
    readDamagedCopies(original, GetParam(), static_cast<unsigned>(GetParam().damage) + 11);
}

INSTANTIATE_TEST_SUITE_P(Mutations, DamagedOwnFile,
                         ::testing::Values(DamageCase{Damage::BitFlips, 80},
                                           DamageCase{Damage::RandomWords, 50},
                                           DamageCase{Damage::Truncation, 30},
                                           DamageCase{Damage::CatalogPage, 50},
                                           DamageCase{Damage::CatalogRows, 50},
                                           DamageCase{Damage::TableDefinitionPages, 50}),
                         damageName);

class DamagedSharedFixture : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedSharedFixture, EveryCopyGivesRowsOrAnEngineError) {
    const auto fixture = sharedFixture("realistic-3k.mdb");
    // The macro has to leave the test, since the fixture is dereferenced right after it.
    if (!fixture) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    readDamagedCopies(fileContents(*fixture), GetParam(),
                      static_cast<unsigned>(GetParam().damage) + 101);
}

// Four of the six kinds run here, with 55 copies in all against 310 for the file written by the
// tests.
INSTANTIATE_TEST_SUITE_P(Mutations, DamagedSharedFixture,
                         ::testing::Values(DamageCase{Damage::BitFlips, 10},
                                           DamageCase{Damage::CatalogPage, 15},
                                           DamageCase{Damage::CatalogRows, 15},
                                           DamageCase{Damage::TableDefinitionPages, 15}),
                         damageName);

}  // namespace
}  // namespace orvanta::testing
