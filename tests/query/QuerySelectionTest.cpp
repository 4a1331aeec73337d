/*
 * Runs SELECT texts against small databases built in memory and compares the rows that come back,
 * in order, with lists written by hand. The tests go from conditions on one table (text folding,
 * nulls, texts against numbers, patterns) to the result object, DISTINCT and joins of two tables.
 * Most hand their rows to singleTable or addTable and read one column back through run, which
 * turns a null into "<null>"; those that need several columns or the row count keep the result of
 * runQuery. No state passes from one test to another, since each builds its own database.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "QueryTestSupport.h"
#include "data/ColumnBuilder.h"
#include "data/EngineError.h"

namespace orvanta {
namespace {

using namespace orvanta::testing;
using Texts = std::vector<std::string>;

// Rows 1 to 3 differ in case and vowel accent alone, 5 and 6 in the tilde of the ñ, 7 and 8 in the
// cedilla. Row 4 holds a null and row 9 an empty text, so a test that confuses the two gets a
// wrong list. The IDs follow the row order, which lets the expected lists be read straight off
// this table.
std::shared_ptr<const QueryableDatabase> names() {
    return singleTable({{"ID", ColumnType::Number}, {"NAME", ColumnType::Text}},
                       {{N(1), T("García")},
                        {N(2), T("GARCIA")},
                        {N(3), T("garcìa")},
                        {N(4), Null},
                        {N(5), T("Nuñez")},
                        {N(6), T("Nunez")},
                        {N(7), T("Barça")},
                        {N(8), T("Barca")},
                        {N(9), T("")}});
}

TEST(QuerySelectionTest, TextsCompareWithoutCaseOrVowelAccentsButKeepÑAndÇ) {
    const auto database = names();
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME = 'garcía'"), (Texts{"1", "2", "3"}));
    // The ñ still folds its case: "NUÑEZ" finds "Nuñez" (5), yet not "Nunez" (6).
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME = ?", {T("NUÑEZ")}), (Texts{"5"}));
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME = 'nunez'"), (Texts{"6"}));
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME Like '*ç*'"), (Texts{"7"}));
    // The pattern lets through both 7 and 8, and "<>" then drops 8 alone, so "Barça" has to count
    // as different from "BARCA" while case is still ignored.
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME <> 'BARCA' AND NAME Like 'bar*'"),
              (Texts{"7"}));
}

// Stored or searched, a vowel with its accent apart ("a" + U+0301) is the composed one.
TEST(QuerySelectionTest, AccentsApartFromTheirLettersCompareAsComposed) {
    // Rows 1 and 2 are one name in two spellings, í as one code point and as i followed by U+0301;
    // rows 3 and 4 do the same with ñ. Row 5 has a plain n and must stay out of the ñ searches.
    const auto database = singleTable({{"ID", ColumnType::Number}, {"NAME", ColumnType::Text}},
                                      {{N(1), T("Martínez")},
                                       {N(2), T("Marti\u0301nez")},
                                       {N(3), T("Nun\u0303o")},
                                       {N(4), T("Nuño")},
                                       {N(5), T("Nuno")}});
    for (const char* name : {"martínez", "marti\u0301nez", "MARTI\u0301NEZ"}) {
        EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME = ?", {T(name)}), (Texts{"1", "2"}))
            << name;
        // Like has to compose its pattern as "=" composes its value; otherwise the letter and its
        // accent would be matched as two characters and miss row 1.
        EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME Like ?", {T("*" + std::string(name))}),
                  (Texts{"1", "2"}))
            << name;
    }
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME Like '*ñ*'"), (Texts{"3", "4"}));
    // Here the separate tilde stands in the query text itself, not in a parameter, and must still
    // find both spellings.
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME = 'nun\u0303o'"), (Texts{"3", "4"}));
}

TEST(QuerySelectionTest, ANullSatisfiesNoCondition) {
    const auto database = names();
    // "*" matches even the empty text of row 9, so the missing row 4 is left out for being null
    // and not for being short.
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME Like '*'"),
              (Texts{"1", "2", "3", "5", "6", "7", "8", "9"}));
    // Row 4 is absent here as well: "<>" is not the plain negation of "=", because a null
    // satisfies neither.
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME <> 'garcia'"),
              (Texts{"5", "6", "7", "8", "9"}));
    // A null parameter is accepted without an error and selects nothing, not even row 4, whose
    // name is null too.
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME = ?", {Null}), Texts{});
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME <> ?", {Null}), Texts{});
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME Like ?", {Null}), Texts{});
    // The empty text is an ordinary value: it equals row 9 and not the null of row 4.
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE NAME = ''"), (Texts{"9"}));
}

TEST(QuerySelectionTest, ConditionsOnConstantsAloneAreSettledOnce) {
    const auto database = names();
    // A constant condition that holds must drop out and leave the other one to select; one that
    // fails, as in the next query, empties the result.
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE 1 = 1 AND ID = 2"), (Texts{"2"}));
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE 'a' = 'B'"), Texts{});
    // Comparisons between constants, parameters included, follow the same folding as those on
    // columns: "X" equals 'x', and the pattern "*SOL" below matches 'Viajes Sol'.
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE ? = 'x' AND ID = 1", {T("X")}), (Texts{"1"}));
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE 'Viajes Sol' Like ? AND ID = 1", {T("*SOL")}),
              (Texts{"1"}));
}

// A text and a number compare as numbers when the text is a plain decimal number; any
// other text compares with no number, so neither "=" nor "<>" holds. The indexed path
// (column against a constant) and the row-by-row path (column against column) agree.
TEST(QuerySelectionTest, TextsAndNumbersCompareNumericallyOrNotAtAll) {
    // Most queries below select TXT merely to show which rows were found. Row 4 has a word, row 5
    // a leading blank before its digits, and the last two rows a null on one side each.
    const auto database =
        singleTable({{"NUM", ColumnType::Number}, {"TXT", ColumnType::Text}}, {{N(12), T("12")},
                                                                               {N(12), T("012")},
                                                                               {N(12), T("12.0")},
                                                                               {N(7), T("doce")},
                                                                               {N(12), T(" 12")},
                                                                               {N(-3.5), T("-3.5")},
                                                                               {Null, T("7")},
                                                                               {N(7), Null}});
    // The constant '12' is read as a number and compared with NUM, so " 12" is listed because its
    // NUM is 12; its own text takes no part.
    EXPECT_EQ(run(database, "SELECT TXT FROM T WHERE NUM = '12'"),
              (Texts{"12", "012", "12.0", " 12"}));
    // The first condition alone would find the four rows whose NUM is 12. The second holds for no
    // row, since 'doce' is not a number, and so the result is empty.
    EXPECT_EQ(run(database, "SELECT TXT FROM T WHERE '012' = NUM AND NUM <> 'doce'"), Texts{});
    // The row with TXT "7" is missing because its NUM is null, while the one shown as "<null>" is
    // there because its NUM is 7.
    EXPECT_EQ(run(database, "SELECT TXT FROM T WHERE NUM <> 12"),
              (Texts{"doce", "-3.5", "<null>"}));
    // Now TXT itself is compared: "012" and "12.0" equal 12 by value, but " 12" with its blank is
    // no plain decimal number.
    EXPECT_EQ(run(database, "SELECT TXT FROM T WHERE TXT = 12"), (Texts{"12", "012", "12.0"}));
    // "doce" and " 12" are in neither this list nor the one before, as they compare with no
    // number; the null text is left out too.
    EXPECT_EQ(run(database, "SELECT TXT FROM T WHERE TXT <> 12"), (Texts{"-3.5", "7"}));
    EXPECT_EQ(run(database, "SELECT TXT FROM T WHERE TXT = NUM"),
              (Texts{"12", "012", "12.0", "-3.5"}));
    // Each row either has equal sides, a text that is no number, or a null, so nothing is left for
    // "<>".
    EXPECT_EQ(run(database, "SELECT TXT FROM T WHERE TXT <> NUM"), Texts{});
    EXPECT_EQ(run(database, "SELECT TXT FROM T WHERE NUM = ?", {T("-3.50")}), (Texts{"-3.5"}));
    EXPECT_EQ(run(database, "SELECT TXT FROM T WHERE NUM = ?", {N(std::nan(""))}), Texts{});
}

TEST(QuerySelectionTest, NotANumberEqualsNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In C++ a NaN compared with "!=" 2 gives true. The query must not take that over: both NaN
    // rows stay out of "<>" and also out of the comparison of the column with itself.
    const auto database = singleTable({{"NUM", ColumnType::Number}}, {{N(nan)}, {N(1)}, {N(nan)}});
    EXPECT_EQ(run(database, "SELECT NUM FROM T WHERE NUM <> 2"), (Texts{"1"}));
    EXPECT_EQ(run(database, "SELECT NUM FROM T WHERE NUM = NUM"), (Texts{"1"}));
}

TEST(QuerySelectionTest, LikeReadsNumbersAndColumnPatternsToo) {
    const auto database = singleTable(
        {{"NUM", ColumnType::Number}, {"TXT", ColumnType::Text}, {"PAT", ColumnType::Text}},
        {{N(1234), T("Viajes Sol"), T("*SOL")},
         {N(2.5), T("Sol y Mar"), T("*sol")},
         {N(-8), T("Mar"), Null}});
    // Like works on the text form of a number: 1234 is read as "1234". In the next query "#"
    // stands for one digit, so "#.#" fits 2.5 and not -8.
    EXPECT_EQ(run(database, "SELECT NUM FROM T WHERE NUM Like '12*'"), (Texts{"1234"}));
    EXPECT_EQ(run(database, "SELECT NUM FROM T WHERE NUM Like '#.#'"), (Texts{"2.5"}));
    // The pattern comes from the same row as the text. Row 1 ends in "Sol" and fits "*SOL"; row 2
    // begins with "Sol" but ends in "Mar"; row 3 has a null pattern, which matches nothing.
    EXPECT_EQ(run(database, "SELECT NUM FROM T WHERE TXT Like PAT"), (Texts{"1234"}));
    EXPECT_EQ(run(database, "SELECT NUM FROM T WHERE 'Un sol' Like PAT"), (Texts{"1234", "2.5"}));
    // A number is accepted as a pattern without an error; no text here reads as 12.
    EXPECT_EQ(run(database, "SELECT NUM FROM T WHERE TXT Like 12"), Texts{});
}

TEST(QuerySelectionTest, ResultColumnsAreFoundByBareNameAndCellsChecked) {
    const auto database = names();
    const auto result = runQuery(database, "SELECT T.NAME, id FROM T WHERE T.ID = 5", {});
    // The table prefix is dropped and "id" comes back as "ID". Lookups by name ignore case as
    // well, but a qualified name is not found and gives -1.
    EXPECT_EQ(result->columnNames(), (Texts{"NAME", "ID"}));
    EXPECT_EQ(result->columnIndex("name"), 0);
    EXPECT_EQ(result->columnIndex("ID"), 1);
    EXPECT_EQ(result->columnIndex("T.NAME"), -1);
    ASSERT_EQ(result->rowCount(), 1u);
    EXPECT_EQ(result->value(0, 0), T("Nuñez"));
    EXPECT_EQ(result->value(0, 1), N(5));
    // Row 1 and column 2 are each the first index past the end, so a check off by one would show
    // here.
    EXPECT_THROW(result->value(1, 0), EngineError);
    EXPECT_THROW(result->value(0, 2), EngineError);
}

TEST(QuerySelectionTest, AResultOutlivesTheDatabaseHandle) {
    auto database = names();
    const auto result = runQuery(database, "SELECT NAME FROM T WHERE ID = 1", {});
    // Drops the test's own handle before any value is read, so the result itself has to keep alive
    // what its texts need.
    database.reset();
    EXPECT_EQ(columnTexts(*result), (Texts{"García"}));
}

// Columns whose lengths disagree (a damaged decode) are read only as far as all go.
TEST(QuerySelectionTest, RaggedColumnsAreReadOnlyWhereAllHaveValues) {
    // Built by hand because addTable gives every column of a table the same number of values. Here
    // A has two and B one.
    DecodedDatabase decoded;
    ColumnBuilder a("A", ColumnType::Text);
    a.appendText("x");
    a.appendText("y");
    ColumnBuilder b("B", ColumnType::Number);
    b.appendNumber(1);
    Table& table = decoded.addTable("T");
    table.addColumn(std::move(a).build());
    table.addColumn(std::move(b).build());
    // Both values of A fit the pattern, but the second row has no B to be ordered by, so just "x"
    // may come back.
    EXPECT_EQ(run(queryable(std::move(decoded)), "SELECT A FROM T WHERE A Like '*' ORDER BY B"),
              (Texts{"x"}));
}

// A column declared at most 4 characters whose second row, against its declaration,
// holds 16: a pattern longer than any declared value can be finds nothing without
// reading a value (a scan would find that row), one within reach reads them all.
TEST(QuerySelectionTest, APatternLongerThanTheColumnsMaximumReadsNoValue) {
    DecodedDatabase data;
    addTable(data, "T", {{"ID", ColumnType::Number}, {"CODE", ColumnType::Text, 4}},
             {{N(1), T("abcd")}, {N(2), T("abcdefghijklmnop")}});
    const auto database = queryable(std::move(data));
    // Normalising a stored value to NFC may triple its code points: 4 characters compare
    // as at most 12.
    const auto anyOf = [](std::size_t n) { return T("*" + std::string(n, '?') + "*"); };
    // 13 "?" need at least 13 characters, one more than the 12 a value of this column can reach.
    // Row 2, with its 16, would match if it were read, so the empty list proves that it was not.
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE CODE Like ?", {anyOf(13)}), Texts{});
    // At 12 the column is read: row 2 has enough characters and row 1, with 4, has not.
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE CODE Like ?", {anyOf(12)}), (Texts{"2"}));
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE CODE Like ?", {anyOf(4)}), (Texts{"1", "2"}));
    // A pattern of 524,288 characters must give an empty result like any other that is too long,
    // not an error.
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE CODE Like ?",
                  {T(std::string(std::size_t{512} * 1024, '?'))}),
              Texts{});
    // A column without a declared maximum, as a memo, is always read.
    EXPECT_EQ(run(database, "SELECT ID FROM T WHERE ID Like '#'"), (Texts{"1", "2"}));
}

TEST(QuerySelectionTest, DistinctKeepsTheFirstRowOfEachEqualGroup) {
    // Rows 1, 2 and 4 spell one brand in three ways, the two nulls form one group, and the empty
    // text, "Ñ" and "N" are groups of their own.
    const auto database = singleTable({{"BRAND", ColumnType::Text}, {"CODE", ColumnType::Number}},
                                      {{T("Iberia"), N(1)},
                                       {T("IBERIA"), N(2)},
                                       {Null, N(1)},
                                       {T("Ibéria"), N(1)},
                                       {T("Alsa"), N(1)},
                                       {Null, N(2)},
                                       {T(""), N(1)},
                                       {T("Ñ"), N(1)},
                                       {T("N"), N(1)}});
    // The order puts null first, then the empty text, and "N" before "Ñ". Without ORDER BY, as in
    // the next query, the groups come in the order of their first rows.
    EXPECT_EQ(run(database, "SELECT DISTINCT BRAND FROM T ORDER BY BRAND"),
              (Texts{"<null>", "", "Alsa", "Iberia", "N", "Ñ"}));
    EXPECT_EQ(run(database, "SELECT DISTINCT BRAND FROM T"),
              (Texts{"Iberia", "<null>", "Alsa", "", "Ñ", "N"}));
    // Rows are equal when all the selected columns are: (IBERIA, 2) stays beside (Iberia, 1),
    // while (Ibéria, 1) repeats the latter and is dropped.
    const auto pairs =
        runQuery(database, "SELECT DISTINCT BRAND, CODE FROM T WHERE BRAND Like 'i*'", {});
    EXPECT_EQ(columnTexts(*pairs, 0), (Texts{"Iberia", "IBERIA"}));
    EXPECT_EQ(columnTexts(*pairs, 1), (Texts{"1", "2"}));
}

// Offices and brands share a key of two parts, CDAGENCIA and CDSIGLA: neither is enough alone, as
// 12 occurs with both RUDAX and CV. With brandCodesAsText the brands hold their number as a text,
// which makes the join compare a text with a number. Both tables end in a row with a null key.
std::shared_ptr<const QueryableDatabase> directory(bool brandCodesAsText = false) {
    DecodedDatabase database;
    addTable(database, "Agencias",
             {{"DSAGENCIA", ColumnType::Text},
              {"CDSIGLA", ColumnType::Text},
              {"CDAGENCIA", ColumnType::Number},
              {"CDSUCUR", ColumnType::Number},
              {"IT_REGVOL", ColumnType::Text}},
             {{T("Viajes Sol"), T("RUDAX"), N(12), N(1), T("S")},
              {T("Viajes Sol"), T("RUDAX"), N(12), N(0), T("S")},
              {T("Alfa Tours"), T("CV"), N(12), N(0), T("S")},
              {T("Baja"), T("RUDAX"), N(40), N(0), T("N")},
              {T("Mar Azul"), T("RUDAX"), N(40), N(0), T("S")},
              {T("Sin Código"), Null, Null, N(0), T("S")}});
    const auto code = [&](double n) { return brandCodesAsText ? T(formatNumber(n)) : N(n); };
    addTable(database, "MARCAS",
             {{"DSMARCA", ColumnType::Text},
              {"CDSIGLA", ColumnType::Text},
              {"CDAGENCIA", brandCodesAsText ? ColumnType::Text : ColumnType::Number}},
             {{T("Iberia"), T("rudax"), code(12)},
              {T("Alsa"), T("RUDAX"), code(12)},
              {T("IBERIA"), T("RUDAX"), code(12)},
              {T("Iberia"), T("RUDAX"), code(40)},
              {T("Iberia"), T("CV"), code(12)},
              {T("Iberia"), Null, Null}});
    return queryable(std::move(database));
}

// The two key equalities name their tables in opposite orders, so the join must recognise a key
// whichever side it is written on.
constexpr const char* brandSearch =
    "SELECT Agencias.DSAGENCIA, Agencias.CDSUCUR, MARCAS.DSMARCA FROM Agencias, MARCAS "
    "WHERE MARCAS.DSMARCA = ? AND MARCAS.CDAGENCIA = Agencias.CDAGENCIA AND Agencias.CDSIGLA = "
    "MARCAS.CDSIGLA "
    "AND Agencias.IT_REGVOL = 'S' ORDER BY Agencias.DSAGENCIA, Agencias.CDSUCUR";

// An office is listed once for each brand row of its agency that names the brand; every
// office of an agency shares its brands; rows with a null key join nothing.
TEST(QuerySelectionTest, TwoTablesJoinOnTheirQualifiedEqualities) {
    for (bool brandCodesAsText : {false, true}) {
        const auto result = runQuery(directory(brandCodesAsText), brandSearch, {T("iberia")});
        // Viajes Sol has two offices and two brand rows that match "iberia", hence four rows. Baja
        // is left out by its 'N', and Sin Código by its null key.
        EXPECT_EQ(columnTexts(*result, 0), (Texts{"Alfa Tours", "Mar Azul", "Viajes Sol",
                                                  "Viajes Sol", "Viajes Sol", "Viajes Sol"}));
        EXPECT_EQ(columnTexts(*result, 1), (Texts{"0", "0", "0", "0", "1", "1"}));
        // DSMARCA is not part of the ORDER BY, so rows that tie on office and branch keep the
        // order of MARCAS: "Iberia" before "IBERIA".
        EXPECT_EQ(columnTexts(*result, 2),
                  (Texts{"Iberia", "Iberia", "Iberia", "IBERIA", "Iberia", "IBERIA"}));
        EXPECT_EQ(result->columnIndex("DSAGENCIA"), 0);
    }
}

// Whichever side drives the join (the one with fewer candidates, or the one whose key is a
// text when the other's is a number), the rows come out in the tables' order.
TEST(QuerySelectionTest, JoinResultDoesNotDependOnTheDrivingSide) {
    const std::string query =
        "SELECT MARCAS.DSMARCA, Agencias.CDSUCUR FROM Agencias, MARCAS WHERE Agencias.CDAGENCIA = "
        "MARCAS.CDAGENCIA AND MARCAS.CDSIGLA = Agencias.CDSIGLA";
    for (bool brandCodesAsText : {false, true}) {
        const auto database = directory(brandCodesAsText);
        // Without ORDER BY the rows follow Agencias and, within one office, MARCAS: three brands
        // for each of the first two offices, then one for each of the next three.
        EXPECT_EQ(run(database, query), (Texts{"Iberia", "Alsa", "IBERIA", "Iberia", "Alsa",
                                               "IBERIA", "Iberia", "Iberia", "Iberia"}));
        // Leaves a single candidate in MARCAS against six offices, which invites driving the join
        // from there; the offices must still come as 1, 0, their order in Agencias.
        const auto alsa = runQuery(database, query + " AND MARCAS.DSMARCA = 'Alsa'", {});
        EXPECT_EQ(columnTexts(*alsa, 1), (Texts{"1", "0"}));
    }
}

TEST(QuerySelectionTest, TablesWithoutAJoinKeyCombineEveryPair) {
    const auto database = directory();
    // Mar Azul has code 40, so the four brand rows with 12 remain; the one with 40 is equal and
    // the null one compares with nothing. Column names found in one table alone need no prefix.
    EXPECT_EQ(run(database,
                  "SELECT DSMARCA FROM Agencias, MARCAS WHERE DSAGENCIA = 'Mar Azul' AND "
                  "MARCAS.CDAGENCIA <> Agencias.CDAGENCIA"),
              (Texts{"Iberia", "Alsa", "IBERIA", "Iberia"}));
}

TEST(QuerySelectionTest, AJoinOfUnreasonableSizeIsRefused) {
    DecodedDatabase database;
    // Every value is 1, so the key A = B spares nothing: with or without it, 5000 x 4001 gives
    // 20,005,000 rows.
    addTable(database, "T", {{"A", ColumnType::Number}},
             std::vector<std::vector<FieldValue>>(5000, {N(1)}));
    addTable(database, "U", {{"B", ColumnType::Number}},
             std::vector<std::vector<FieldValue>>(4001, {N(1)}));
    const auto queryableDatabase = queryable(std::move(database));
    EXPECT_THROW(runQuery(queryableDatabase, "SELECT A FROM T, U", {}), EngineError);
    EXPECT_THROW(runQuery(queryableDatabase, "SELECT A FROM T, U WHERE A = B", {}), EngineError);
    // The same tables are accepted once B = 2 leaves no candidates, so the limit applies to what
    // the join has to do and not to the size of its tables.
    EXPECT_EQ(
        runQuery(queryableDatabase, "SELECT A FROM T, U WHERE A = B AND B = 2", {})->rowCount(),
        0u);
}

// A join may give a million rows and no more (101 x 9901 is one more), and compare twenty
// million pairs of rows without a key to join on and no more.
TEST(QuerySelectionTest, AJoinIsRefusedOnlyPastItsLargestSize) {
    // With 1 in every row, A = B and A = 1 hold for every pair and A <> B for none, which makes
    // the size of each result a plain product.
    const auto tables = [](std::size_t rowsOfT, std::size_t rowsOfU) {
        DecodedDatabase database;
        addTable(database, "T", {{"A", ColumnType::Number}},
                 std::vector<std::vector<FieldValue>>(rowsOfT, {N(1)}));
        addTable(database, "U", {{"B", ColumnType::Number}},
                 std::vector<std::vector<FieldValue>>(rowsOfU, {N(1)}));
        return queryable(std::move(database));
    };
    // "A = B" joins on a key, "A = 1" pairs all rows without one, and "A <> B" compares each pair
    // and keeps none, so it reaches the limit on pairs without touching the one on rows: 4000 x
    // 5000 is exactly twenty million, 4000 x 5001 is 20,004,000. For a refused case rows is not
    // read.
    const struct {
        std::size_t rowsOfT, rowsOfU;
        const char* condition;
        bool refused;
        std::size_t rows;
    } cases[] = {
        {1000, 999, "A = B", false, 999'000}, {1000, 1000, "A = B", false, 1'000'000},
        {101, 9901, "A = B", true, 0},        {1000, 1000, "A = 1", false, 1'000'000},
        {101, 9901, "A = 1", true, 0},        {4000, 5000, "A <> B", false, 0},
        {4000, 5001, "A <> B", true, 0},
    };
    for (const auto& c : cases) {
        const auto database = tables(c.rowsOfT, c.rowsOfU);
        const std::string query = std::string("SELECT A FROM T, U WHERE ") + c.condition;
        if (c.refused) {
            EXPECT_THROW(runQuery(database, query, {}), EngineError) << c.rowsOfU << " " << query;
        } else {
            EXPECT_EQ(runQuery(database, query, {})->rowCount(), c.rows)
                << c.rowsOfU << " " << query;
        }
    }
}

}  // namespace
}  // namespace orvanta
