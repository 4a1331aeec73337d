// A file's open reads only its catalog; each table is decoded from the file when a query
// first names it, once per version of the file.
#include <gtest/gtest.h>

#include "JetTestSupport.h"
#include "data/EngineError.h"
#include "data/jet/JetEngine.h"
#include "data/jet/JetMessages.h"
#include "support/LoopingMemo.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

// Counts what a JetEngine reads and decodes while queries run against small files written into a
// temporary directory. The helpers turn a query into a row count, an error text or a printed
// answer, and expectDecoded compares the engine's running totals with the expected ones after each
// step. Because those totals accumulate over the engine's life, the order of queries within a test
// matters. Damage is made by blanking whole pages, which relies on the written files having pages
// of this size.
constexpr std::size_t kPageSize = 4096;

// Reads the rows through a real query, so the first call on a fresh database also triggers the
// decode that expectDecoded then sees. An EngineError is not caught here and fails the test that
// called it.
std::size_t agencyCount(Database& database) {
    return readRows(database, "SELECT DSAGENCIA FROM Agencias", {}, {"DSAGENCIA"}).size();
}

std::size_t brandCount(Database& database) {
    return readRows(database, "SELECT DSMARCA FROM MARCAS", {}, {"DSMARCA"}).size();
}

// Opening the recordset is enough to provoke the decode, so no row is read. Success gives "no
// error", a text that differs from the messages the tests expect; an exception of another type
// passes through and fails the test.
std::string errorOf(Database& database, const std::string& query) {
    try {
        database.OpenRecordset(query, {});
    } catch (const EngineError& error) {
        return error.description();
    }
    return "no error";
}

// Both numbers are totals since the engine was made, not the change since the last check.
// tableDecodes counts tables rather than runs: one run that decodes two tables adds 2.
void expectDecoded(const JetEngine& engine, std::size_t catalogReads, std::size_t tableDecodes) {
    EXPECT_EQ(engine.statistics().catalogReads, catalogReads);
    EXPECT_EQ(engine.statistics().tableDecodes, tableDecodes);
}

// Zeroes the definition page of the table with this column, and every data page it owns.
std::string withTableWiped(std::string file, std::string_view columnName) {
    std::string utf16;
    // Column names are stored in the page as UTF-16 little-endian, so each ASCII character is
    // followed by a zero byte: "DSMARCA" becomes 14 bytes. This widening holds for ASCII names
    // only.
    for (char c : columnName) {
        utf16 += {c, '\0'};
    }
    // Zero stands for "not found yet": page 0 is the file's header and cannot be a table's
    // definition. The search stops at the first match, so the column name must occur in no other
    // table's definition.
    std::size_t definition = 0;
    for (std::size_t page = 0; page < file.size() / kPageSize && definition == 0; ++page) {
        const std::string_view bytes = std::string_view(file).substr(page * kPageSize, kPageSize);
        // A page's first byte tells its kind: 0x02 is a table definition, and 0x01, tested below,
        // is a data page.
        if (bytes[0] == '\x02' && bytes.find(utf16) != std::string_view::npos) {
            definition = page;
        }
    }
    EXPECT_NE(definition, 0u) << columnName;
    // A data page names its table by the number of the definition page, little-endian in the four
    // bytes from offset 4. Definition page 300, which is 0x12C, gives 2C 01 00 00. The braces
    // build the string from single characters, so its zero bytes are kept.
    const std::string owner = {static_cast<char>(definition & 0xFF),
                               static_cast<char>((definition >> 8) & 0xFF),
                               static_cast<char>((definition >> 16) & 0xFF), '\0'};
    for (std::size_t page = 0; page < file.size() / kPageSize; ++page) {
        const std::string_view bytes = std::string_view(file).substr(page * kPageSize, kPageSize);
        if (page == definition || (bytes[0] == '\x01' && bytes.substr(4, 4) == owner)) {
            // Replaces 4096 bytes with as many zeros, so the file keeps its length and the later
            // pages stay at their offsets.
            file.replace(page * kPageSize, kPageSize, kPageSize, '\0');
        }
    }
    return file;
}

TEST(OnDemandDecoding, AQueryDecodesOnlyItsTableAndAReopenDecodesNothing) {
    TempDirectory directory;
    const auto file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    JetEngine engine;
    const auto database = engine.OpenDatabase(file.string(), true, true);
    expectDecoded(engine, 1, 0);

    // The same query twice adds a single decode: the second is answered from the table already
    // held.
    EXPECT_EQ(agencyCount(*database), sampleAgencies().size());
    EXPECT_EQ(agencyCount(*database), sampleAgencies().size());
    expectDecoded(engine, 1, 1);
    // A name absent from the catalog is refused without decoding, so the totals below stay as they
    // were.
    EXPECT_EQ(errorOf(*database, "SELECT X FROM Otra"), "No existe la tabla «Otra».");
    expectDecoded(engine, 1, 1);

    // The second database comes from the same engine and unchanged file, so neither the catalog
    // nor Agencias is read again. MARCAS, first named through this one, then serves the older
    // database too, which is why two brand counts add one decode.
    const auto reopened = engine.OpenDatabase(file.string(), true, true);
    EXPECT_EQ(agencyCount(*reopened), sampleAgencies().size());
    expectDecoded(engine, 1, 1);
    EXPECT_EQ(brandCount(*reopened), sampleBrands().size());
    EXPECT_EQ(brandCount(*database), sampleBrands().size());
    expectDecoded(engine, 1, 2);
}

// The rows of `query`, by `columns`, or its error.
std::string answerOf(Database& database, const std::string& query,
                     const std::vector<std::string>& columns) {
    // Each value is followed by a bar and each row by a line break, so a row holding A and a null
    // prints as "A|<null>|". Errors come back as text as well, which lets two engines be compared
    // on queries that fail.
    try {
        std::string answer;
        for (const auto& row : readRows(database, query, {}, columns)) {
            for (const FieldValue& value : row) {
                answer += value.isNull() ? "<null>" : value.toText();
                answer += '|';
            }
            answer += '\n';
        }
        return answer;
    } catch (const EngineError& error) {
        return error.description();
    }
}

TEST(OnDemandDecoding, AQueryDecodesOnlyTheColumnsItNamesAndAnswersAsTheWholeTableDoes) {
    TempDirectory directory;
    const auto file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    JetEngine oneShot;
    const auto database = oneShot.OpenDatabase(file.string(), true, true);
    // With no columns listed, this engine decodes every column of both tables and gives the
    // reference answers.
    JetEngineOptions everyColumn;
    everyColumn.decodeEveryTableTogether = true;
    JetEngine whole(everyColumn);
    const auto wholeTables = whole.OpenDatabase(file.string(), true, true);

    const std::string first = "SELECT DSAGENCIA, CDAGENCIA FROM Agencias ORDER BY CDAGENCIA";
    EXPECT_EQ(answerOf(*database, first, {"DSAGENCIA", "CDAGENCIA"}),
              answerOf(*wholeTables, first, {"DSAGENCIA", "CDAGENCIA"}));
    // The query names two columns, hence 2. This must be checked before the cases below, which
    // make the same engine decode more.
    EXPECT_EQ(oneShot.statistics().decodedColumns, 2u);
    EXPECT_GT(whole.statistics().decodedColumns, 16u);

    struct Case {
        std::string query;
        std::vector<std::string> columns;
    };
    // The cases share one database and run in order, so each meets the columns left by those
    // before it. Repeating the first query after DSMUNI was added shows that the earlier columns
    // still answer.
    const std::vector<Case> cases = {
        // A column the table was not decoded with: decoded again, with the earlier ones.
        {"SELECT DSMUNI FROM Agencias WHERE DSAGENCIA Like '*a*' ORDER BY DSMUNI", {"DSMUNI"}},
        {first, {"DSAGENCIA", "CDAGENCIA"}},
        // A table none of whose columns is named still gives its rows.
        {"SELECT DSAGENCIA FROM Agencias, MARCAS ORDER BY DSAGENCIA", {"DSAGENCIA"}},
        {"SELECT Agencias.CDSIGLA, DSMARCA FROM Agencias, MARCAS "
         "WHERE Agencias.CDAGENCIA = MARCAS.CDAGENCIA ORDER BY DSMARCA",
         {"CDSIGLA", "DSMARCA"}},
        {"SELECT CDSIGLA FROM Agencias, MARCAS", {"CDSIGLA"}},
        {"SELECT NOEXISTE FROM Agencias", {"NOEXISTE"}},
    };
    for (const Case& query : cases) {
        EXPECT_EQ(answerOf(*database, query.query, query.columns),
                  answerOf(*wholeTables, query.query, query.columns))
            << query.query;
    }
    // The loop would also pass if both engines failed in some other, equal way, so the message
    // itself is checked here.
    EXPECT_EQ(answerOf(*database, "SELECT NOEXISTE FROM Agencias", {"NOEXISTE"}),
              "No existe la columna «NOEXISTE».");
}

TEST(OnDemandDecoding, ADamagedTableFailsOnlyTheQueriesThatNameIt) {
    TempDirectory directory;
    const auto sound = directory.writeDirectory(sampleAgencies(), sampleBrands());
    // The blanked copy gets a name of its own, and its catalog is left intact, so the open
    // succeeds and the damage shows only when MARCAS is decoded.
    const auto file =
        directory.writeFile("marcas-dañadas.mdb", withTableWiped(fileContents(sound), "DSMARCA"));
    JetEngine engine;
    const auto database = engine.OpenDatabase(file.string(), true, true);

    EXPECT_EQ(agencyCount(*database), sampleAgencies().size());
    const std::string damaged = jet::messages::damaged(file.string());
    EXPECT_EQ(errorOf(*database, "SELECT DSMARCA FROM MARCAS"), damaged);
    EXPECT_EQ(errorOf(*database, "SELECT DSMARCA FROM MARCAS WHERE CDAGENCIA = 1"), damaged);
    const auto reopened = engine.OpenDatabase(file.string(), true, true);
    EXPECT_EQ(errorOf(*reopened, "SELECT DSMARCA FROM MARCAS"), damaged);
    // Three failed queries, one naming a further column and one through a second database, count
    // as a single decode: 1 for Agencias and 1 for MARCAS. The failure is remembered rather than
    // tried again.
    expectDecoded(engine, 1, 2);
    EXPECT_EQ(agencyCount(*reopened), sampleAgencies().size());
}

// The columns a program's queries name, as the window's engine is given them.
const std::vector<std::string> kQueriedColumns = {"DSAGENCIA", "CDSIGLA", "CDAGENCIA", "DSMARCA"};

TEST(OnDemandDecoding, TheWindowsEngineDecodesEveryTableAtTheFirstQuery) {
    TempDirectory directory;
    const auto file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    JetEngine engine(windowEngineOptions(kQueriedColumns));
    const auto database = engine.OpenDatabase(file.string(), true, true);
    expectDecoded(engine, 1, 0);
    // The query names Agencias alone, yet the total goes from 0 to 2, since MARCAS is decoded in
    // the same run. The brand count and the reopen that follow therefore add nothing.
    EXPECT_EQ(agencyCount(*database), sampleAgencies().size());
    expectDecoded(engine, 1, 2);
    EXPECT_EQ(brandCount(*database), sampleBrands().size());
    EXPECT_EQ(agencyCount(*engine.OpenDatabase(file.string(), true, true)),
              sampleAgencies().size());
    expectDecoded(engine, 1, 2);
}

// Only the columns its queries name, of both tables, in that one decode; a query naming
// another column decodes its table again, with the rest, and answers as the whole table does.
TEST(OnDemandDecoding, TheWindowsEngineDecodesOnlyTheColumnsItsQueriesName) {
    TempDirectory directory;
    const auto file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    JetEngine engine(windowEngineOptions(kQueriedColumns));
    const auto database = engine.OpenDatabase(file.string(), true, true);
    JetEngineOptions everyColumn;
    everyColumn.decodeEveryTableTogether = true;
    JetEngine whole(everyColumn);
    const auto wholeTables = whole.OpenDatabase(file.string(), true, true);

    const std::string byName = "SELECT DSAGENCIA FROM Agencias ORDER BY DSAGENCIA";
    EXPECT_EQ(answerOf(*database, byName, {"DSAGENCIA"}),
              answerOf(*wholeTables, byName, {"DSAGENCIA"}));
    expectDecoded(engine, 1, 2);
    // Columns are counted per table, so four listed names can give six: CDAGENCIA, which the join
    // below uses in both tables, counts twice.
    EXPECT_EQ(engine.statistics().decodedColumns, 3u + 3u);  // MARCAS lacks none of them
    EXPECT_GT(whole.statistics().decodedColumns, 16u);

    const std::string joined =
        "SELECT Agencias.CDSIGLA, DSMARCA FROM Agencias, MARCAS "
        "WHERE Agencias.CDAGENCIA = MARCAS.CDAGENCIA ORDER BY DSMARCA";
    EXPECT_EQ(answerOf(*database, joined, {"CDSIGLA", "DSMARCA"}),
              answerOf(*wholeTables, joined, {"CDSIGLA", "DSMARCA"}));
    EXPECT_EQ(answerOf(*database, "SELECT DSMARCA FROM MARCAS ORDER BY DSMARCA", {"DSMARCA"}),
              answerOf(*wholeTables, "SELECT DSMARCA FROM MARCAS ORDER BY DSMARCA", {"DSMARCA"}));
    expectDecoded(engine, 1, 2);

    // DSMUNI is not among the listed columns, so Agencias alone is decoded again and the total
    // rises from 2 to 3. Asking by name once more keeps it at 3, which shows that the new decode
    // retained DSAGENCIA.
    const std::string byTown = "SELECT DSMUNI, DSAGENCIA FROM Agencias ORDER BY DSMUNI, DSAGENCIA";
    EXPECT_EQ(answerOf(*database, byTown, {"DSMUNI", "DSAGENCIA"}),
              answerOf(*wholeTables, byTown, {"DSMUNI", "DSAGENCIA"}));
    expectDecoded(engine, 1, 3);
    EXPECT_EQ(answerOf(*database, byName, {"DSAGENCIA"}),
              answerOf(*wholeTables, byName, {"DSAGENCIA"}));
    expectDecoded(engine, 1, 3);
}

// A memo whose pages never end is damage, found by the queries that name its column; the
// others read every row, with the tool's engine and with the window's, whose queries name
// other columns.
TEST(OnDemandDecoding, AColumnDamagedWhereNoQueryLooksFailsOnlyTheQueriesThatNameIt) {
    TempDirectory directory;
    const auto sound = directory.path() / "sano.mdb";
    writeDirectoryWithMemos(sound, sampleAgencies(), sampleBrands(), false);
    const auto looping = directory.path() / "memo-en-bucle.mdb";
    writeDirectoryWithMemos(looping, sampleAgencies(), sampleBrands(), true);
    const std::string memos = "SELECT OBSERVACIONES FROM Agencias";
    {
        // Reading the sound file first shows that memos written this way can be read, so the
        // failure further down comes from the loop in the pages and not from the writer.
        JetEngine engine;
        const auto database = engine.OpenDatabase(sound.string(), true, true);
        std::string every;
        for (std::size_t row = 0; row < sampleAgencies().size(); ++row) {
            // Built in the form answerOf prints: one memo, a bar and a line break for each agency.
            every += std::string(kSoundMemo) + "|\n";
        }
        EXPECT_EQ(answerOf(*database, memos, {"OBSERVACIONES"}), every);
    }
    // Each set of options gets a new engine. OBSERVACIONES is missing from the window's list too,
    // so both engines first follow the endless memo when the last query names it.
    for (const JetEngineOptions& options :
         {JetEngineOptions{}, windowEngineOptions(kQueriedColumns)}) {
        JetEngine engine(options);
        const auto database = engine.OpenDatabase(looping.string(), true, true);
        EXPECT_EQ(agencyCount(*database), sampleAgencies().size());
        EXPECT_EQ(brandCount(*database), sampleBrands().size());
        EXPECT_EQ(errorOf(*database, memos), jet::messages::damaged(looping.string()));
    }
}

TEST(OnDemandDecoding, ATableDamagedAmongThoseDecodedTogetherFailsOnlyItsOwnQueries) {
    TempDirectory directory;
    const auto sound = directory.writeDirectory(sampleAgencies(), sampleBrands());
    const auto file =
        directory.writeFile("marcas-dañadas.mdb", withTableWiped(fileContents(sound), "DSMARCA"));
    JetEngine engine(windowEngineOptions(kQueriedColumns));
    const auto database = engine.OpenDatabase(file.string(), true, true);

    // The brands first: their failure leaves the agencies decoded along with them.
    const std::string damaged = jet::messages::damaged(file.string());
    EXPECT_EQ(errorOf(*database, "SELECT DSMARCA FROM MARCAS"), damaged);
    EXPECT_EQ(agencyCount(*database), sampleAgencies().size());
    EXPECT_EQ(errorOf(*database, "SELECT DSMARCA FROM MARCAS"), damaged);
    // The failed brand query already decoded both tables, giving 2. Had its failure discarded the
    // agencies, or had the repeated brand query tried again, the total would be higher.
    expectDecoded(engine, 1, 2);
}

TEST(OnDemandDecoding, ATableDecodedAfterTheFileChangedOnDiskSaysSoEvenAfterTheEngineIsGone) {
    TempDirectory directory;
    const auto file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    // Declared outside the block so that the database outlives the engine that opened it.
    std::shared_ptr<Database> database;
    {
        JetEngine engine;
        database = engine.OpenDatabase(file.string(), true, true);
        // Decodes Agencias before the file is rewritten; MARCAS is deliberately left unnamed until
        // afterwards.
        EXPECT_EQ(agencyCount(*database), sampleAgencies().size());
    }
    // The tables are read from the file when first named, so a table of the version the
    // open saw can no longer be had once another program rewrote it.
    directory.writeDirectory(sampleAgencies(), {});
    EXPECT_EQ(errorOf(*database, "SELECT DSMARCA FROM MARCAS"),
              jet::messages::changedWhileReading(file.string()));
    // The agencies were decoded before the rewrite, so the old database still answers from them
    // although the file has changed.
    EXPECT_EQ(agencyCount(*database), sampleAgencies().size());

    // A new engine opens the rewritten file without error and finds MARCAS empty, so the earlier
    // message concerned the old database's version and not a damaged file.
    JetEngine engine;
    EXPECT_EQ(brandCount(*engine.OpenDatabase(file.string(), true, true)), 0u);
}

}  // namespace
}  // namespace orvanta::testing
