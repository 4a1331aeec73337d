// Every way an open or a query can fail ends in an engine error with a short Spanish
// description, never in a crash, a hang or an empty success.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "JetTestSupport.h"
#include "data/EngineError.h"
#include "data/jet/JetEngine.h"
#include "support/TempDirectory.h"
#include "support/WorkingDirectoryGuard.h"

namespace orvanta::testing {
namespace {

// Each call uses an engine of its own, so nothing remembered from one file can affect the next. An
// open that succeeds returns "(opened)", which matches none of the expected messages.
std::string openError(const std::filesystem::path& file) {
    JetEngine engine;
    try {
        engine.OpenDatabase(file.string(), true, true);
    } catch (const EngineError& error) {
        return error.description();
    }
    return "(opened)";
}

// The standard fixes the output of mt19937, so a seed gives the same bytes on every run and
// platform. The cast keeps the low byte of each number.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

// Random pages behind a header that passes every check made before libmdb runs.
std::string randomPagesWithAJetHeader() {
    // Sixteen whole pages of 4096 bytes, 65536 in all, so the size gives no sign of a cut file.
    std::string bytes = randomBytes(std::size_t{16} * 4096, 7);
    bytes[0] = '\0';
    // Byte 0x14 holds the format version. Only this byte and the first are set; the rest of the
    // header stays random.
    bytes[0x14] = '\1';
    return bytes;
}

class OpenErrors : public ::testing::Test {
  protected:
    std::string quoted(const std::filesystem::path& file) { return "«" + file.string() + "»"; }
    std::filesystem::path database() {
        return directory_.writeDirectory(sampleAgencies(), sampleBrands());
    }

    TempDirectory directory_;
};

TEST_F(OpenErrors, EachWrongFileIsNamedWithWhatIsWrongWithIt) {
    // The local string hides the fixture's method of the same name, even within its own
    // initializer, so the call needs `this->`.
    const std::string database = fileContents(this->database());
    // The cuts below count on whole pages: 100 bytes less ends inside the last page, and 4096 less
    // removes exactly that page.
    ASSERT_EQ(database.size() % 4096, 0u);
    // Two cases differ mainly in what surrounds the version byte at 0x14. A 9 among zeros is not
    // taken for an Access file at all, while a 7 inside a real database is reported as a version
    // the program cannot read.
    const struct {
        std::string name;
        std::string contents;
        std::string message;  // after the quoted name
    } cases[] = {
        {"vacio.mdb", "", " está vacío."},
        {"texto.mdb", "Esto es un texto cualquiera y no una base de datos.",
         " no es una base de datos de Access."},
        {"azar.mdb", randomBytes(40000, 3), " no es una base de datos de Access."},
        {"version.mdb", std::string(0x14, '\0') + "\x09" + std::string(std::size_t{3} * 4096, '\0'),
         " no es una base de datos de Access."},
        {"posterior.mdb", database.substr(0, 0x14) + "\x07" + database.substr(0x15),
         " es de una versión de Access que este programa no sabe leer."},
        {"paginas.mdb", randomPagesWithAJetHeader(), " está dañado o no es una base de datos."},
        {"cortado.mdb", database.substr(0, database.size() - 100),
         " está dañado o no es una base de datos."},
        {"sin-cola.mdb", database.substr(0, database.size() - 4096),
         " está dañado o no es una base de datos."},
        {"cabecera.mdb", database.substr(0, 4096), " está dañado o no es una base de datos."},
    };
    for (const auto& c : cases) {
        const auto file = directory_.writeFile(c.name, c.contents);
        EXPECT_EQ(openError(file), "El archivo " + quoted(file) + c.message) << c.name;
    }
}

TEST_F(OpenErrors, WhatIsNotAFileAtAllIsNamedToo) {
    EXPECT_EQ(openError(directory_.file("Agencias.mdb")),
              "No se encuentra el archivo " + quoted(directory_.file("Agencias.mdb")) + ".");
    // A missing parent folder gives the same message as a missing file.
    EXPECT_EQ(openError(directory_.file("falta/Agencias.mdb")),
              "No se encuentra el archivo " + quoted(directory_.file("falta/Agencias.mdb")) + ".");
    EXPECT_EQ(openError(directory_.path()),
              quoted(directory_.path()) + " es una carpeta, no un archivo.");
    // A plain blocking open of a pipe for reading waits until something opens it for writing, and
    // nothing here does. An engine that opened it that way would hang instead of answering.
    const auto fifo = directory_.file("tuberia.mdb");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(openError(fifo),
              "El archivo " + quoted(fifo) + " no es una base de datos de Access.");
}

// The program names the folders it looked in; only a missing file says so, any other
// failure keeps its own cause.
TEST_F(OpenErrors, AMissingFileNamesTheFoldersTheProgramLookedIn) {
    JetEngineOptions options;
    options.missingFileFolders = {"/home/ana/.local/share/orvanta", "/usr/share/orvanta"};
    JetEngine engine(options);
    // "Agencias.mdb" is a relative name, so it depends on the current folder. The temporary folder
    // holds no such file, whatever lies in the folder the tests were started from.
    const WorkingDirectoryGuard inEmptyFolder(directory_.path());
    // Hides the free function of the same name, because these opens must go through the engine
    // that was given the folders.
    const auto openError = [&](const std::filesystem::path& file) {
        try {
            engine.OpenDatabase(file.string(), true, true);
        } catch (const EngineError& error) {
            return error.description();
        }
        // A lambda with a deduced return type needs the same type from each return, hence the
        // explicit string.
        return std::string("(opened)");
    };
    EXPECT_EQ(openError("Agencias.mdb"),
              "No se encuentra el archivo «Agencias.mdb» en ninguna de estas carpetas: "
              "/home/ana/.local/share/orvanta, /usr/share/orvanta.");
    EXPECT_EQ(openError(directory_.path()),
              quoted(directory_.path()) + " es una carpeta, no un archivo.");
    const auto text = directory_.writeFile("texto.mdb", "no es una base de datos");
    EXPECT_EQ(openError(text),
              "El archivo " + quoted(text) + " no es una base de datos de Access.");
}

TEST_F(OpenErrors, AnUnreadableFileSaysSo) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    const auto file = database();
    // Taking every permission from the file does not hinder its removal later, which depends on
    // the permissions of the folder.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_EQ(openError(file), "No tiene permiso para leer el archivo " + quoted(file) + ".");
}

TEST_F(OpenErrors, QueriesTheEngineCannotRunAreEngineErrors) {
    JetEngine engine;
    const auto connection = engine.OpenDatabase(database().string(), true, true);
    // In order: an unknown table, an unknown column, a condition left out, a statement that is not
    // a SELECT, an empty query, a parameter too few, one too many, a pattern with an unclosed
    // bracket and one with a reversed range.
    const struct {
        std::string query;
        std::vector<FieldValue> parameters;
    } cases[] = {
        {"SELECT DSAGENCIA FROM Agencia", {}},
        {"SELECT NOMBRE FROM Agencias", {}},
        {"SELECT DSAGENCIA FROM Agencias WHERE", {}},
        {"BORRAR Agencias", {}},
        {"", {}},
        {"SELECT DSAGENCIA FROM Agencias WHERE DSAGENCIA Like ?", {}},
        {"SELECT DSAGENCIA FROM Agencias WHERE DSAGENCIA = ?",
         {FieldValue::text("a"), FieldValue::text("b")}},
        {"SELECT DSAGENCIA FROM Agencias WHERE DSAGENCIA Like ?", {FieldValue::text("*[a*")}},
        {"SELECT DSAGENCIA FROM Agencias WHERE DSAGENCIA Like ?", {FieldValue::text("[z-a]")}},
    };
    for (const auto& c : cases) {
        try {
            // The result is dropped, so the error has to come from opening the recordset, before
            // any row is read.
            connection->OpenRecordset(c.query, c.parameters);
            // Records the failure without leaving the loop, so the remaining queries still run.
            ADD_FAILURE() << "ran: " << c.query;
        } catch (const EngineError& error) {
            // Only the presence of a description is checked, not its wording. An exception of
            // another type is not caught here and fails the test.
            EXPECT_FALSE(error.description().empty()) << c.query;
        }
    }
}

}  // namespace
}  // namespace orvanta::testing
