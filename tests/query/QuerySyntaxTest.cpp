/*
 * Runs query texts, well formed or not, against a small two-table database and compares either the
 * rows or the exact Spanish description of the EngineError raised. Expected failures mostly go
 * through errorOf, which turns the exception into a string so that ErrorCase values can drive the
 * parameterised suites; successes go through run, which returns only the first result column as
 * texts. Messages are compared byte for byte, so a change of wording in the engine must be made
 * here too. The last tests hold one database across many queries, so that whatever it keeps
 * between them is exercised as well.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "QueryTestSupport.h"
#include "data/EngineError.h"

namespace orvanta {
namespace {

using namespace orvanta::testing;

// T and U share column A with the same value, so a name can be unique, ambiguous or in the wrong
// table depending on FROM. Each call builds a new database; a test about repeated queries must
// hold on to one.
std::shared_ptr<const QueryableDatabase> twoTables() {
    DecodedDatabase database;
    addTable(database, "T", {{"A", ColumnType::Text}, {"B", ColumnType::Number}}, {{T("x"), N(1)}});
    // D stands for a column of a kind the reader cannot decode.
    addTable(database, "U",
             {{"A", ColumnType::Text}, {"C", ColumnType::Text}, {"D", ColumnType::Unreadable}},
             {{T("x"), T("y"), Null}});
    return queryable(std::move(database));
}

// The database is new on each call, so no earlier query can influence the message. Only
// EngineError is caught: any other exception escapes and fails the test.
std::string errorOf(std::string_view query, const std::vector<FieldValue>& parameters = {}) {
    try {
        runQuery(twoTables(), query, parameters);
    } catch (const EngineError& error) {
        return error.description();
    }
    // Matches none of the expected messages, so a query that runs when it should fail shows up
    // clearly in the comparison.
    return "(no error)";
}

struct ErrorCase {
    const char* query;
    const char* message;
};

class SyntaxErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SyntaxErrors, NameTheWordWhereTheTextGoesWrong) {
    EXPECT_EQ(errorOf(GetParam().query), GetParam().message);
}

// A text that ends too early gets "termina donde se esperaba"; otherwise the message quotes the
// place where reading stopped. In "SELECT A T", A is taken as the column, so T is quoted where
// FROM was due. In "A = 1.5.3" the number read is 1.5 and the second point is the first thing left
// over. For "> 1" and "* FROM T" the quote runs to the end of the text and names nothing expected.
INSTANTIATE_TEST_SUITE_P(
    Statements, SyntaxErrors,
    ::testing::Values(
        ErrorCase{"", "Error de sintaxis en la consulta: termina donde se esperaba SELECT."},
        ErrorCase{"SELEC A FROM T",
                  "Error de sintaxis en la consulta cerca de «SELEC»: se esperaba SELECT."},
        ErrorCase{
            "SELECT FROM T",
            "Error de sintaxis en la consulta cerca de «FROM»: se esperaba un nombre de columna."},
        ErrorCase{
            "SELECT A, FROM T",
            "Error de sintaxis en la consulta cerca de «FROM»: se esperaba un nombre de columna."},
        ErrorCase{"SELECT A T", "Error de sintaxis en la consulta cerca de «T»: se esperaba FROM."},
        ErrorCase{
            "SELECT A FROM",
            "Error de sintaxis en la consulta: termina donde se esperaba un nombre de tabla."},
        ErrorCase{"SELECT A FROM T WHERE",
                  "Error de sintaxis en la consulta: termina donde se esperaba una columna, un "
                  "texto, un número o ?."},
        ErrorCase{"SELECT A FROM T WHERE A",
                  "Error de sintaxis en la consulta: termina donde se esperaba =, <> o Like."},
        ErrorCase{
            "SELECT A FROM T WHERE A = 1 OR A = 2",
            "Error de sintaxis en la consulta cerca de «OR»: se esperaba el final de la consulta."},
        ErrorCase{"SELECT A FROM T WHERE A > 1",
                  "Error de sintaxis en la consulta cerca de «> 1»."},
        ErrorCase{"SELECT A FROM T WHERE A = 'x",
                  "Error de sintaxis en la consulta cerca de «'x»: se esperaba la comilla que "
                  "cierra el texto."},
        ErrorCase{"SELECT [A FROM T",
                  "Error de sintaxis en la consulta cerca de «[A FROM T»: se esperaba el cierre "
                  "«]» del nombre."},
        ErrorCase{"SELECT A FROM T ORDER A",
                  "Error de sintaxis en la consulta cerca de «A»: se esperaba BY."},
        ErrorCase{
            "SELECT A FROM T ORDER BY",
            "Error de sintaxis en la consulta: termina donde se esperaba un nombre de columna."},
        ErrorCase{
            "SELECT A FROM T WHERE A = 1.5.3",
            "Error de sintaxis en la consulta cerca de «.»: se esperaba el final de la consulta."},
        ErrorCase{
            "SELECT A FROM T; x",
            "Error de sintaxis en la consulta cerca de «x»: se esperaba el final de la consulta."},
        ErrorCase{"SELECT * FROM T", "Error de sintaxis en la consulta cerca de «* FROM T»."}));

class NameErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(NameErrors, SayWhichNameIsWrong) {
    EXPECT_EQ(errorOf(GetParam().query), GetParam().message);
}

// Messages repeat the name as the query spells it: "d" is reported for column D, and "t" for the
// second mention of T, since names match without regard to case. "FROM T, U, T" breaks two rules,
// and the limit of two tables is the one reported.
INSTANTIATE_TEST_SUITE_P(
    TablesAndColumns, NameErrors,
    ::testing::Values(
        ErrorCase{"SELECT A FROM Nada", "No existe la tabla «Nada»."},
        ErrorCase{"SELECT Nada FROM T", "No existe la columna «Nada»."},
        ErrorCase{"SELECT T.Nada FROM T", "No existe la columna «T.Nada»."},
        ErrorCase{"SELECT U.A FROM T", "La tabla «U» no figura en la cláusula FROM."},
        ErrorCase{"SELECT A FROM T, U", "La columna «A» es ambigua: figura en «T» y en «U»."},
        ErrorCase{"SELECT B FROM T, U WHERE A = 'x'",
                  "La columna «A» es ambigua: figura en «T» y en «U»."},
        ErrorCase{"SELECT B FROM T, t", "La tabla «t» figura más de una vez en la cláusula FROM."},
        ErrorCase{"SELECT B FROM T, U, T", "La consulta puede leer como mucho 2 tablas."},
        ErrorCase{"SELECT D FROM U", "La columna «D» es de un tipo que no se puede leer."},
        ErrorCase{"SELECT C FROM U WHERE U.D = 1",
                  "La columna «U.D» es de un tipo que no se puede leer."},
        ErrorCase{"SELECT C FROM U ORDER BY d",
                  "La columna «d» es de un tipo que no se puede leer."}));

TEST(QuerySyntaxTest, AnUnreadableColumnLeavesTheOthersOfItsTableReadable) {
    // run reads column 0 of the result, here C, so the value of A is selected but not seen in the
    // expectation.
    EXPECT_EQ(run(twoTables(), "SELECT C, A FROM U WHERE A = 'x'"),
              (std::vector<std::string>{"y"}));
}

TEST(QuerySyntaxTest, AmbiguityIsAMatterOfTheTablesInFrom) {
    // "A" is in both tables but only T is read: not ambiguous.
    EXPECT_EQ(run(twoTables(), "SELECT A FROM T"), std::vector<std::string>{"x"});
    // The qualifier settles which A is meant. With no WHERE the tables give every pair of rows,
    // here 1 x 1, so "x" comes once.
    EXPECT_EQ(run(twoTables(), "SELECT T.A FROM T, U"), std::vector<std::string>{"x"});
}

// Too many values are refused just as too few are. The counts 0, 1 and 2 also cover the singular
// "parámetro" and the plural "parámetros".
TEST(QuerySyntaxTest, ParameterCountMustMatchThePlaceholders) {
    EXPECT_EQ(errorOf("SELECT A FROM T WHERE A = ?"),
              "La consulta espera 1 parámetro y ha recibido 0.");
    EXPECT_EQ(errorOf("SELECT A FROM T WHERE A = ?", {T("x"), T("y")}),
              "La consulta espera 1 parámetro y ha recibido 2.");
    EXPECT_EQ(errorOf("SELECT A FROM T", {T("x")}),
              "La consulta espera 0 parámetros y ha recibido 1.");
    EXPECT_EQ(errorOf("SELECT A FROM T WHERE A = ? AND B = ?", {T("x")}),
              "La consulta espera 2 parámetros y ha recibido 1.");
}

TEST(QuerySyntaxTest, MalformedPatternIsReportedEvenOverNoRows) {
    // T's only row has B = 1, so B = 5 leaves no row to match against the pattern. The error
    // therefore has to come from checking the pattern itself, not from using it on a text.
    EXPECT_EQ(errorOf("SELECT A FROM T WHERE B = 5 AND A Like ?", {T("*[abc*")}),
              "El patrón de búsqueda no es válido: falta el cierre «]».");
    EXPECT_EQ(errorOf("SELECT A FROM T WHERE A Like '[9-0]'"),
              "El patrón de búsqueda no es válido: el intervalo «9-0» va de mayor a menor.");
}

TEST(QuerySyntaxTest, NamesInMessagesAreShortAndWellFormed) {
    // Neither byte can occur in UTF-8, so each is replaced by one U+FFFD, which is EF BF BD when
    // encoded.
    EXPECT_EQ(errorOf("SELECT A FROM \xFF\xFE"), "No existe la tabla «\xEF\xBF\xBD\xEF\xBF\xBD».");
    // A name of 500 letters is cut to its first 40 plus an ellipsis, which keeps the message short
    // whatever the query holds.
    const std::string message = errorOf("SELECT A FROM " + std::string(500, 'x'));
    EXPECT_EQ(message, "No existe la tabla «" + std::string(40, 'x') + "…».");
}

TEST(QuerySyntaxTest, WithoutADatabaseEveryQueryFails) {
    EXPECT_THROW(runQuery(nullptr, "SELECT A FROM T", {}), EngineError);
}

TEST(QuerySyntaxTest, AcceptsTheLanguageInAllItsSpellings) {
    const auto database = twoTables();
    // Keywords, names and the pattern are all in the other case from the stored data: 'X*' still
    // finds "x". B is 1, so b <> 2 holds, and the closing semicolon is accepted.
    EXPECT_EQ(run(database,
                  "select distinct a from t where a like 'X*' and b <> 2 order by a desc, b asc;"),
              std::vector<std::string>{"x"});
    // Brackets enclose names, while double quotes enclose a text just as single quotes do.
    // Equality ignores case too, so "X" equals the stored "x".
    EXPECT_EQ(run(database, "SELECT [A] FROM [T] WHERE [T].[A] = \"X\""),
              std::vector<std::string>{"x"});
    // Tabs and line breaks separate words, a constant may stand on either side of the equals sign,
    // and 1.0 is the same number as 1.
    EXPECT_EQ(run(database, "SELECT\tA\r\nFROM T WHERE 'x' = A AND 1 = B AND B = 1.0"),
              std::vector<std::string>{"x"});
    // A doubled quote inside a text stands for one, giving O'Neill and say "x". No row holds
    // either, so the empty result shows only that both texts are read without an error.
    EXPECT_EQ(run(database, "SELECT A FROM T WHERE A = 'O''Neill' AND A = \"say \"\"x\"\"\""),
              std::vector<std::string>{});
}

// Parsed texts are kept per database; a text run again, after many others or after
// failing, behaves as the first time.
TEST(QuerySyntaxTest, ARepeatedTextRunsAsTheFirstTime) {
    const auto database = twoTables();
    const std::string lookup = "SELECT A FROM T WHERE B = ?";
    EXPECT_EQ(run(database, lookup, {N(1)}), std::vector<std::string>{"x"});
    // A hundred different texts come between the runs of lookup, so its parsed form may be found
    // again or have to be made again; the rows must not depend on which. Only i = 1 matches the
    // single row.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(run(database, "SELECT A FROM T WHERE B = " + std::to_string(i)),
                  i == 1 ? std::vector<std::string>{"x"} : std::vector<std::string>{});
        EXPECT_EQ(run(database, lookup, {N(i)}).size(), i == 1 ? 1u : 0u);
    }
    // The second attempt meets a text that has already failed on this database and must throw
    // again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(runQuery(database, "SELECT A FROM", {}), EngineError);
    }
}

// Random mixes of the language's words and of stray characters either run or fail with an
// EngineError: never another exception, a crash or a hang.
TEST(QuerySyntaxTest, AnyTokenSoupEndsInAResultOrAnEngineError) {
    // The unclosed quote and bracket can swallow the words after them, '[a-' is a broken pattern
    // when it follows Like, and \xFF is malformed UTF-8.
    const std::vector<std::string> words = {
        "SELECT", "DISTINCT", "FROM", "WHERE", "AND", "ORDER", "BY",   "ASC",   "DESC",
        "Like",   "T",        "U",    "A",     "B",   "C",     "T.A",  "U.C",   "[A]",
        ",",      ".",        "=",    "<>",    "<",   "?",     "'x*'", "'[a-'", "\"y\"",
        "12",     "1.5",      ";",    "*",     "(",   "\xFF",  "'",    "[",     "''"};
    // The seed is fixed and the numbers are reduced with % instead of a library distribution, so
    // the same queries come on every platform and a failure can be repeated.
    std::mt19937 random(20240601);
    const auto database = twoTables();
    for (int i = 0; i < 3000; ++i) {
        // About three in four texts begin with SELECT; otherwise nearly all would stop at the
        // first word and leave the later stages untried.
        std::string query = random() % 4 != 0 ? "SELECT " : "";
        const std::size_t length = random() % 14;
        for (std::size_t w = 0; w < length; ++w) {
            query += words[random() % words.size()];
            // About one word in five is glued to the next, so that 12 and 1.5 can become 121.5.
            query += random() % 5 != 0 ? " " : "";
        }
        // Zero to two values are passed whatever the number of placeholders, so wrong counts are
        // tried as well.
        const std::vector<FieldValue> parameters(random() % 3, T("x*"));
        try {
            runQuery(database, query, parameters);
        } catch (const EngineError&) {
        }
    }
}

}  // namespace
}  // namespace orvanta
