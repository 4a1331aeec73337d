// The demo directory: reproducible from its seed, shaped like the real directory (branches
// sharing an agency code, both regions, withheld contacts, unlisted rows), and consistent
// between its two tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "demo/DemoDirectory.h"
#include "support/CommandRunner.h"
#include "support/MdbTools.h"
#include "support/TempDirectory.h"

namespace orvanta::demo {
namespace {

using ::testing::HasSubstr;

// Builds demo directories in memory and through the command-line program, then checks their rows.
// buildDemoDirectory returns the Agencias table first and MARCAS second, and the tests rely on
// that order. The enumerators are used as indexes into a row, so they must follow the column order
// of those tables; a column added or moved there has to be matched here. Agencies are identified
// by code and number together, which is how the brand rows are tied back to them. The program
// tests read the written file with the mdb tools or look at the exit code and stderr.
enum AgenciasColumn {
    DSAGENCIA,
    CDSIGLA,
    CDAGENCIA,
    CDSUCUR,
    FECHA_ALTA,
    TPAGENCIA,
    DSTPAGENCI,
    CAL1,
    CDPOSTAL,
    DSMUNI,
    TELEFONO,
    FAX,
    PAGINA_WEB,
    IT_AGENCIA,
    IT_REGVOL
};
// Unscoped enumerators share the namespace, so the two columns that Agencias also has take a
// prefix to avoid a clash.
enum MarcasColumn { DSMARCA, M_CDSIGLA, M_CDAGENCIA };

using AgencyKey = std::pair<std::string, double>;

// The column indexes are parameters because the two tables hold the code and the number in
// different places. Both parts are needed to tell apart agencies that have the same number under
// different codes.
AgencyKey keyOf(const std::vector<FieldValue>& row, int sigla, int number) {
    return {row[sigla].textValue(), row[number].numberValue()};
}

// Cells are compared as whole FieldValues, so passing FieldValue::null() counts the nulls in a
// column.
std::size_t countRows(const jet::WriterTable& table, int column, const FieldValue& value) {
    std::size_t count = 0;
    for (const auto& row : table.rows) {
        count += row[column] == value ? 1 : 0;
    }
    return count;
}

TEST(DemoDirectory, SameSeedSameDirectoryOtherSeedAnother) {
    const auto first = buildDemoDirectory({});
    const auto again = buildDemoDirectory({});
    const auto other = buildDemoDirectory({.seed = 2});
    EXPECT_EQ(first[0].rows, again[0].rows);
    EXPECT_EQ(first[1].rows, again[1].rows);
    EXPECT_NE(first[0].rows, other[0].rows);
}

TEST(DemoDirectory, DefaultDirectoryLooksLikeTheRealOne) {
    const auto tables = buildDemoDirectory({});
    const jet::WriterTable& agencias = tables[0];
    const jet::WriterTable& marcas = tables[1];
    // The checks below depend on which table is which and on the 340 rows, so a mismatch ends the
    // test here.
    ASSERT_EQ(agencias.name, "Agencias");
    ASSERT_EQ(marcas.name, "MARCAS");
    ASSERT_EQ(agencias.rows.size(), 340u);

    const double home =
        static_cast<double>(countRows(agencias, CDSIGLA, FieldValue::text("RUDAX")));
    // The tolerance allows a share from 0.5 to 0.7, which is 170 to 238 of the 340 rows.
    EXPECT_NEAR(home / 340, 0.6, 0.1);
    // The value may be spelled with or without its accent; the two counts are added, so either
    // spelling is enough.
    EXPECT_GT(countRows(agencias, IT_AGENCIA, FieldValue::text("SI")) +
                  countRows(agencias, IT_AGENCIA, FieldValue::text("SÍ")),
              0u);
    EXPECT_GT(countRows(agencias, IT_REGVOL, FieldValue::text("N")), 0u);
    EXPECT_GT(countRows(agencias, IT_REGVOL, FieldValue::text("S")), 300u);
    EXPECT_GT(countRows(agencias, FAX, FieldValue::null()), 0u);
    EXPECT_GT(countRows(agencias, PAGINA_WEB, FieldValue::null()), 0u);
    EXPECT_GT(countRows(marcas, DSMARCA, FieldValue::null()), 0u);

    const std::map<std::string, std::string> typeNames{
        {"MI", "Minorista"}, {"MA", "Mayorista"}, {"MM", "Mayorista/Minorista"}};
    // Collects the office numbers seen for each agency. The set keeps them sorted, so its last
    // element is the highest.
    std::map<AgencyKey, std::set<double>> offices;
    bool apostrophe = false;
    for (const auto& row : agencias.rows) {
        // at() throws for a code missing from the map, so an unknown type fails the test just as a
        // wrong description does.
        EXPECT_EQ(typeNames.at(row[TPAGENCIA].textValue()), row[DSTPAGENCI].textValue());
        offices[keyOf(row, CDSIGLA, CDAGENCIA)].insert(row[CDSUCUR].numberValue());
        apostrophe = apostrophe || row[DSAGENCIA].textValue().find('\'') != std::string::npos;
    }
    EXPECT_TRUE(apostrophe);
    std::size_t withBranches = 0;
    for (const auto& [key, numbers] : offices) {
        // Offices are numbered from 0 without gaps, so the highest number is one less than how
        // many there are: {0, 1, 2} gives 2 and 3 - 1, while {0, 2} gives 2 and 2 - 1 and fails.
        EXPECT_EQ(*numbers.rbegin(), static_cast<double>(numbers.size() - 1)) << key.first;
        withBranches += numbers.size() > 1 ? 1 : 0;
    }
    EXPECT_GT(withBranches, 10u);

    std::set<std::pair<AgencyKey, std::string>> brandsSold;
    for (const auto& row : marcas.rows) {
        const AgencyKey key = keyOf(row, M_CDSIGLA, M_CDAGENCIA);
        EXPECT_TRUE(offices.contains(key)) << key.first << " " << key.second;
        // A row with a null brand still has to name a known agency, but is left out of the
        // duplicate check. For the others, insert() returns false in second when that agency
        // already has the brand.
        if (!row[DSMARCA].isNull()) {
            EXPECT_TRUE(brandsSold.insert({key, row[DSMARCA].textValue()}).second)
                << "brand listed twice for " << key.first << " " << key.second;
        }
    }
}

TEST(DemoDirectory, BrandsPerAgencyIsTheAverage) {
    // 5 is accepted and gives exactly 2000 * 5 rows, and 0 gives none. A fractional average is
    // only met approximately: 2.5 may come out between 2.3 and 2.7, or 4600 to 5400 rows. Values
    // above the limit, such as 5.5, and negative ones throw.
    EXPECT_EQ(buildDemoDirectory({.agencies = 2000, .brandsPerAgency = 5})[1].rows.size(), 10000u);
    EXPECT_TRUE(buildDemoDirectory({.agencies = 2000, .brandsPerAgency = 0})[1].rows.empty());
    const double average =
        static_cast<double>(
            buildDemoDirectory({.agencies = 2000, .brandsPerAgency = 2.5})[1].rows.size()) /
        2000;
    EXPECT_NEAR(average, 2.5, 0.2);
    EXPECT_TRUE(buildDemoDirectory({.agencies = 0})[0].rows.empty());
    EXPECT_THROW(buildDemoDirectory({.brandsPerAgency = 5.5}), std::invalid_argument);
    EXPECT_THROW(buildDemoDirectory({.brandsPerAgency = -1}), std::invalid_argument);
}

#ifndef ORVANTA_DEMO
#error "ORVANTA_DEMO names the orvanta-demo program"
#endif

TEST(OrvantaDemo, WritesTheRequestedDirectory) {
    testing::TempDirectory dir;
    const auto file = dir.file("Agencias.mdb");
    const testing::CommandResult result =
        testing::runCommand({ORVANTA_DEMO, file.string(), "--agencies", "1500",
                             "--brands-per-agency", "5", "--seed", "9"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The count and the exported rows are checked separately, as one can be wrong without the
    // other. The brands follow from the options: 1500 * 5 = 7500.
    EXPECT_EQ(testing::mdbCount(file, "Agencias"), 1500);
    EXPECT_EQ(testing::mdbExport(file, "Agencias").rows.size(), 1500u);
    EXPECT_EQ(testing::mdbExport(file, "MARCAS").rows.size(), 7500u);
}

TEST(OrvantaDemo, RejectsBadOptions) {
    testing::TempDirectory dir;
    const std::string file = dir.file("x.mdb").string();
    // The first list spells out its type so that the loop can deduce the type of the braced lists
    // after it. The cases are no file, an option without its value, a value that is no number, one
    // out of range, and an unknown option.
    for (const std::vector<std::string>& args : {std::vector<std::string>{ORVANTA_DEMO},
                                                 {ORVANTA_DEMO, file, "--agencies"},
                                                 {ORVANTA_DEMO, file, "--agencies", "muchas"},
                                                 {ORVANTA_DEMO, file, "--brands-per-agency", "6"},
                                                 {ORVANTA_DEMO, file, "--colour", "red"}}) {
        const testing::CommandResult result = testing::runCommand(args);
        EXPECT_EQ(result.exitCode, 1) << args.back();
        EXPECT_THAT(result.err, HasSubstr("usage: orvanta-demo")) << args.back();
    }
}

}  // namespace
}  // namespace orvanta::demo
