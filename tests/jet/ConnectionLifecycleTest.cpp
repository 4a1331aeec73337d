// Connections and recordsets as the window uses them: reopened while earlier ones are
// open, replaced without a close, read after their connection is gone; and every use
// the program should not make answered with an engine error.
#include <gtest/gtest.h>

#include "JetTestSupport.h"
#include "data/EngineError.h"
#include "data/jet/JetEngine.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

const std::string kBrands =
    "SELECT DSMARCA FROM MARCAS WHERE CDSIGLA = ? AND CDAGENCIA = ? ORDER BY DSMARCA";

class ConnectionLifecycle : public ::testing::Test {
  protected:
    // Each test gets its own freshly written database file. The initialiser of file_ writes
    // through directory_, so directory_ has to be constructed already, which the declaration order
    // of the members ensures.
    ConnectionLifecycle() : file_(directory_.writeDirectory(sampleAgencies(), sampleBrands())) {}

    std::shared_ptr<Database> open() { return engine_.OpenDatabase(file_.string(), true, true); }
    // The two values fill the question marks of kBrands in order, CDSIGLA first and then
    // CDAGENCIA. In the sample data this pair has two brands, which the row counts below rely on.
    std::unique_ptr<Recordset> brandsOf(Database& database) {
        return database.OpenRecordset(kBrands, {FieldValue::text("RUDAX"), FieldValue::number(12)});
    }

    // Members are destroyed in reverse order, so the engine goes before the directory that holds
    // its file.
    TempDirectory directory_;
    std::filesystem::path file_;
    JetEngine engine_;
};

// The engine error's description, or "" when the call succeeds.
template <typename Call>
std::string engineErrorOf(Call call) {
    // An EngineError alone is turned into text. An exception of another type leaves the helper and
    // fails the test that called it.
    try {
        call();
    } catch (const EngineError& error) {
        return error.description();
    }
    return "";
}

TEST_F(ConnectionLifecycle, ARecordsetOutlivesTheConnectionItWasOpenedThrough) {
    std::shared_ptr<Database> current = open();
    // Both rows must stay readable through this recordset although the next assignment drops the
    // test's only handle on the connection that produced it.
    const std::unique_ptr<Recordset> brands = brandsOf(*current);
    // A search in the middle of the brand load replaces the connection and closes the new one.
    current = open();
    // Reading the single brand of another agency shows that the second connection works while the
    // older recordset is still open.
    EXPECT_EQ(
        readRows(*current, kBrands, {FieldValue::text("MAD"), FieldValue::number(7)}, {"DSMARCA"})
            .size(),
        1u);
    current->Close();
    current.reset();

    // The count is asserted, not just expected, because the reads below need two rows.
    ASSERT_EQ(brands->RecordCount(), 2);
    brands->MoveFirst();
    EXPECT_EQ(brands->Fields("DSMARCA").Value, FieldValue::text("L'Alqueria"));
    brands->MoveNext();
    // The field name is in lower case here and in upper case above: the lookup ignores case.
    EXPECT_EQ(brands->Fields("dsmarca").Value, FieldValue::text("Sol y Playa"));
    brands->MoveNext();
    EXPECT_TRUE(brands->Eof());
    brands->Close();
}

TEST_F(ConnectionLifecycle, TheProcessReopensItsOwnFileWhileEarlierConnectionsStayOpen) {
    // All three handles stay alive to the end of the test, so the second and third open while the
    // earlier ones are in use.
    const auto first = open();
    const auto second = open();
    // This connection differs from the other two in the first flag, false where open() passes
    // true.
    const auto third = engine_.OpenDatabase(file_.string(), false, true);
    // The oldest connection is read after the newest was opened, so a later open must not disturb
    // an earlier one.
    EXPECT_EQ(
        readRows(*first, kBrands, {FieldValue::text("RUDAX"), FieldValue::number(12)}, {"DSMARCA"})
            .size(),
        2u);
    EXPECT_EQ(
        readRows(*third, kBrands, {FieldValue::text("RUDAX"), FieldValue::number(12)}, {"DSMARCA"})
            .size(),
        2u);
}

TEST_F(ConnectionLifecycle, QualifiedColumnsAreReadByTheirBareName) {
    const auto database = open();
    const auto rows =
        readRows(*database,
                 "SELECT Agencias.DSAGENCIA, MARCAS.DSMARCA FROM Agencias, MARCAS WHERE "
                 "MARCAS.CDAGENCIA = Agencias.CDAGENCIA AND Agencias.CDSIGLA = MARCAS.CDSIGLA "
                 "AND Agencias.CDSUCUR = ? ORDER BY MARCAS.DSMARCA",
                 {FieldValue::number(1)}, {"DSAGENCIA", "DSMARCA"});
    // The agency of branch 1 is joined to its two brands on both code columns. ORDER BY makes the
    // first row predictable, with L'Alqueria ahead of the other brand.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], FieldValue::text("Viajes Peña"));
    EXPECT_EQ(rows[0][1], FieldValue::text("L'Alqueria"));
}

TEST_F(ConnectionLifecycle, MisusesAreEngineErrorsNeverCrashes) {
    const auto database = open();
    auto brands = brandsOf(*database);
    EXPECT_EQ(engineErrorOf([&] { brands->Fields("NO_EXISTE"); }),
              "No se encuentra el campo «NO_EXISTE» en el conjunto de registros.");
    EXPECT_EQ(engineErrorOf([&] { brands->FieldTexts("NO_EXISTE"); }),
              "No se encuentra el campo «NO_EXISTE» en el conjunto de registros.");
    // Two steps from the first of two rows put the recordset past its last one, where neither a
    // field nor a further step is available.
    brands->MoveFirst();
    brands->MoveNext();
    brands->MoveNext();
    ASSERT_TRUE(brands->Eof());
    EXPECT_EQ(engineErrorOf([&] { brands->Fields("DSMARCA"); }), "No hay ningún registro actual.");
    EXPECT_EQ(engineErrorOf([&] { brands->MoveNext(); }), "No hay ningún registro actual.");

    brands->Close();
    // A second Close is allowed: it is called bare, so an exception from it would fail the test.
    brands->Close();
    // The recordset was already past its last row when it was closed, yet Fields and MoveNext must
    // now report the closing and not the missing record. The closed state therefore takes
    // precedence.
    const std::string closed = "El conjunto de registros está cerrado.";
    EXPECT_EQ(engineErrorOf([&] { brands->RecordCount(); }), closed);
    EXPECT_EQ(engineErrorOf([&] { brands->MoveFirst(); }), closed);
    EXPECT_EQ(engineErrorOf([&] { brands->Eof(); }), closed);
    EXPECT_EQ(engineErrorOf([&] { brands->Fields("DSMARCA"); }), closed);
    EXPECT_EQ(engineErrorOf([&] { brands->FieldTexts("DSMARCA"); }), closed);
    EXPECT_EQ(engineErrorOf([&] { brands->MoveNext(); }), closed);

    database->Close();
    // Opening a recordset through a closed connection has its own message, distinct from that of a
    // closed recordset.
    EXPECT_EQ(engineErrorOf([&] { brandsOf(*database); }), "La base de datos está cerrada.");
}

TEST_F(ConnectionLifecycle, AnEmptyResultIsAtItsEndFromTheStart) {
    const auto database = open();
    const auto none =
        database->OpenRecordset(kBrands, {FieldValue::text("NADIE"), FieldValue::number(0)});
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_TRUE(none->Eof());
    // MoveFirst with no rows is accepted and leaves the recordset at its end, whereas MoveNext at
    // the end is an error.
    none->MoveFirst();
    EXPECT_TRUE(none->Eof());
}

}  // namespace
}  // namespace orvanta::testing
