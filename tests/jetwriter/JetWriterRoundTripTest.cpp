// Files from our writer, read back by mdbtools' own tools: every value must come back as
// written, and the stored row count must match the rows actually found.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jetwriter/JetWriter.h"
#include "support/MdbTools.h"
#include "support/TempDirectory.h"

namespace orvanta::jet {
namespace {

using ::testing::ElementsAre;
using testing::mdbCount;
using testing::mdbExport;
using testing::mdbTables;
using testing::TempDirectory;

// Writes tables to a temporary database and compares what the mdb tools read from it with the
// values put in. Each test builds its WriterTable in memory, saves it with writeDatabase and then
// checks the exported rows, the table list or the row count. The exported cells are text, so
// numbers and dates are compared in their printed form. The TempDirectory has to outlive the
// reads, which is why it is declared before the file is written.
FieldValue t(const std::string& text) {
    return FieldValue::text(text);
}
FieldValue n(double number) {
    return FieldValue::number(number);
}
// The export prints null and empty text both as "", so these tests can't tell the two apart by
// what they read back.
const FieldValue kNull = FieldValue::null();

// Takes a string rather than a character because a letter such as "ñ" is two bytes in UTF-8, which
// std::string's count-and-character constructor couldn't repeat.
std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Both lists need one entry for each column of the table, in column order.
struct Case {
    std::vector<FieldValue> values;
    std::vector<std::string> expected;  // as mdb-export prints them
};

// Ten columns, so the null mask takes two bytes, with fixed and variable ones interleaved.
const std::vector<WriterColumn> kWideColumns{
    {"Nombre", WriterType::Text, 255}, {"Codigo", WriterType::Long},
    {"Tarifa", WriterType::Double},    {"Alta", WriterType::DateTime},
    {"Ciudad", WriterType::Text, 100}, {"Nota", WriterType::Text, 20},
    {"Extra", WriterType::Long},       {"Sigla", WriterType::Text, 10},
    {"Peso", WriterType::Double},      {"Ultima", WriterType::Text, 255}};

TEST(JetWriterRoundTrip, EveryValueOfAWideTableReadsBackAsWritten) {
    // Besides ordinary values, the rows cover nulls everywhere, nulls with only the last or only
    // the first text filled, both ends of the LONG range, and the full text width counted in
    // characters (255 "ñ", or 510 bytes of UTF-8). Dates are day numbers: 1 prints as 1899-12-31,
    // 36526 as 2000-01-01, and 45000.5 as noon on 2023-03-15. The line break, quotes and comma
    // check that the export's own quoting is undone correctly.
    const std::vector<Case> cases{
        {{t("Viajes Almendro"), n(1), n(12.5), n(45000.5), t("Valdoria"), t("ab"), n(-7),
          t("RUDAX"), n(0.1), t("fin")},
         {"Viajes Almendro", "1", "12.5", "2023-03-15 12:00:00", "Valdoria", "ab", "-7", "RUDAX",
          "0.1", "fin"}},
        // nulls in every column, fixed and variable, including the second mask byte
        {{kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull},
         {"", "", "", "", "", "", "", "", "", ""}},
        {{kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, t("solo la última")},
         {"", "", "", "", "", "", "", "", "", "solo la última"}},
        {{t("solo el primero"), kNull, kNull, kNull, kNull, kNull, kNull, kNull, n(-2.5), kNull},
         {"solo el primero", "", "", "", "", "", "", "", "-2.5", ""}},
        {{t(""), n(2147483647), n(1e20), n(1), t(""), t(""), n(-2147483648.0), t(""), n(0), t("")},
         {"", "2147483647", "1e+20", "1899-12-31 00:00:00", "", "", "-2147483648", "", "0", ""}},
        // texts the one-byte form can't hold (€, U+0100, Greek) next to ones it can
        {{t("Viajes O'Donnell"), n(3), kNull, n(36526), t("Club \"Vacaciones\""), t("€"), kNull,
          t("Ā"), kNull, t("aĀb € Ελλάδα")},
         {"Viajes O'Donnell", "3", "", "2000-01-01 00:00:00", "Club \"Vacaciones\"", "€", "", "Ā",
          "", "aĀb € Ελλάδα"}},
        {{t(repeat("ñ", 255)), n(4), n(123456.789), kNull, t("ÁÉÍÓÚÜÑ¿¡áéíóúüñÿ"), t("x"), kNull,
          t("coma, sí"), kNull, t("línea 1\nlínea 2")},
         {repeat("ñ", 255), "4", "123456.789", "", "ÁÉÍÓÚÜÑ¿¡áéíóúüñÿ", "x", "", "coma, sí", "",
          "línea 1\nlínea 2"}},
    };
    // All cases go into one table, so rows of very different lengths and null patterns are stored
    // next to each other.
    WriterTable table{"Agencias", kWideColumns, {}};
    for (const Case& c : cases) {
        table.rows.push_back(c.values);
    }
    TempDirectory dir;
    const auto file = dir.writeDatabase("wide.mdb", {table});

    const testing::ExportedTable exported = mdbExport(file, "Agencias");
    EXPECT_THAT(exported.header, ElementsAre("Nombre", "Codigo", "Tarifa", "Alta", "Ciudad", "Nota",
                                             "Extra", "Sigla", "Peso", "Ultima"));
    // A missing row would make the loop index past the end, so a wrong count ends the test first.
    ASSERT_EQ(exported.rows.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(exported.rows[i], cases[i].expected) << "row " << i + 1;
    }
    // The count comes from a separate query, so it can disagree with the rows even when each of
    // them reads back well.
    EXPECT_EQ(mdbCount(file, "Agencias"), static_cast<long>(cases.size()));
}

TEST(JetWriterRoundTrip, TableWithoutVariableColumnsSpansPages) {
    WriterTable table{"Tarifas",
                      {{"Codigo", WriterType::Long},
                       {"Precio", WriterType::Double},
                       {"Desde", WriterType::DateTime}},
                      {}};
    const int rows = 600;  // 23-byte rows: three pages
    for (int i = 0; i < rows; ++i) {
        // The price is null in every third row and the date in every fifth, so the null pattern
        // changes from row to row. Row 0 has both null; row 1 has 1.25 and day 36527, which is
        // 2000-01-02.
        table.rows.push_back(
            {n(i), i % 3 == 0 ? kNull : n(i + 0.25), i % 5 == 0 ? kNull : n(36526 + i)});
    }
    TempDirectory dir;
    const auto file = dir.writeDatabase("fixed.mdb", {table});

    const testing::ExportedTable exported = mdbExport(file, "Tarifas");
    ASSERT_EQ(exported.rows.size(), static_cast<std::size_t>(rows));
    EXPECT_THAT(exported.rows[0], ElementsAre("0", "", ""));
    EXPECT_THAT(exported.rows[1], ElementsAre("1", "1.25", "2000-01-02 00:00:00"));
    // The code equals the row's index, so this finds rows that are lost, repeated or out of order
    // where one page follows another.
    for (int i = 0; i < rows; ++i) {
        EXPECT_EQ(exported.rows[i][0], std::to_string(i));
    }
    EXPECT_EQ(mdbCount(file, "Tarifas"), rows);
}

TEST(JetWriterRoundTrip, EmptyTablesAreListedAndReadAsNoRows) {
    // The table with a row stands between two empty ones, so rows credited to the wrong table
    // would show up in a neighbour. The accented name also has to survive being stored and looked
    // up again.
    const WriterTable empty{"Vacía", {{"Nombre", WriterType::Text, 50}}, {}};
    const WriterTable filled{"MARCAS", {{"DSMARCA", WriterType::Text, 100}}, {{t("Sol y Mar")}}};
    const WriterTable alsoEmpty{"Nada", {{"Codigo", WriterType::Long}}, {}};
    TempDirectory dir;
    const auto file = dir.writeDatabase("empty.mdb", {empty, filled, alsoEmpty});

    // The tables are expected in the order they were passed, not sorted by name.
    EXPECT_THAT(mdbTables(file), ElementsAre("Vacía", "MARCAS", "Nada"));
    EXPECT_EQ(mdbCount(file, "Vacía"), 0);
    EXPECT_EQ(mdbCount(file, "Nada"), 0);
    EXPECT_TRUE(mdbExport(file, "Vacía").rows.empty());
    EXPECT_TRUE(mdbExport(file, "Nada").rows.empty());
    EXPECT_THAT(mdbExport(file, "MARCAS").rows, ElementsAre(ElementsAre("Sol y Mar")));
}

TEST(JetWriterRoundTrip, FileWithoutTablesOpens) {
    TempDirectory dir;
    const auto file = dir.writeDatabase("none.mdb", {});
    // A database without user tables must list none, so the catalog's own tables can't appear here
    // either.
    EXPECT_TRUE(mdbTables(file).empty());
}

// Far more pages than one inline usage map of 64 bytes could list.
TEST(JetWriterRoundTrip, TablesOfHundredsOfPagesReadBackCompletely) {
    WriterTable agencies{"Agencias",
                         {{"Codigo", WriterType::Long},
                          {"Nombre", WriterType::Text, 255},
                          {"Direccion", WriterType::Text, 255}},
                         {}};
    const int rows = 4500;  // about 530 bytes each: 7 to a page, over 640 pages
    for (int i = 0; i < rows; ++i) {
        // The longest name is 8 + 4 + 240 = 252 characters and the address has 251, both within
        // the width of 255. The varying digits make it visible when cells of different rows are
        // mixed up, and the one at the end of the address also shows a text cut short.
        agencies.rows.push_back({n(i), t("Agencia " + std::to_string(i) + repeat("a", 240)),
                                 t(repeat("d", 250) + std::to_string(i % 10))});
    }
    // A small table follows the large one, so its rows must be found even though hundreds of pages
    // belong to another table.
    const WriterTable brands{"MARCAS", {{"Codigo", WriterType::Long}}, {{n(1)}, {n(2)}}};
    TempDirectory dir;
    const auto file = dir.writeDatabase("many.mdb", {agencies, brands});
    // Confirms that the file is as large as the test needs: 4500 rows at 7 to a page take 643 data
    // pages. If rows became smaller, the test would fail here instead of passing without covering
    // a large map.
    ASSERT_GT(std::filesystem::file_size(file), 640u * 4096u);

    const testing::ExportedTable exported = mdbExport(file, "Agencias");
    ASSERT_EQ(exported.rows.size(), static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        // ASSERT stops at the first wrong cell, since one misplaced page could otherwise report
        // thousands of failures.
        ASSERT_EQ(exported.rows[i][0], std::to_string(i));
        ASSERT_EQ(exported.rows[i][1], "Agencia " + std::to_string(i) + repeat("a", 240));
        ASSERT_EQ(exported.rows[i][2], repeat("d", 250) + std::to_string(i % 10));
    }
    EXPECT_EQ(mdbCount(file, "Agencias"), rows);
    EXPECT_THAT(mdbExport(file, "MARCAS").rows, ElementsAre(ElementsAre("1"), ElementsAre("2")));
}

}  // namespace
}  // namespace orvanta::jet
