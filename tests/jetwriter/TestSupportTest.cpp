// The fixture helpers every suite relies on: the directory they write must read back as
// the rows given, and temporary state must not leak into the next test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/DirectoryFixture.h"
#include "support/MdbTools.h"
#include "support/SharedFixtures.h"
#include "support/TempDirectory.h"
#include "support/WorkingDirectoryGuard.h"

namespace orvanta::testing {
namespace {

using ::testing::ElementsAre;

TEST(TempDirectory, WritesAReadableDirectoryAndRemovesItself) {
    // Declared outside the inner block so that the path is still known once the directory object
    // has been destroyed.
    std::filesystem::path kept;
    {
        TempDirectory dir;
        kept = dir.path();
        // The two rows set different columns: the first leaves out FECHA_ALTA and IT_REGVOL among
        // others, the second gives little more than a name. Reading them back therefore also shows
        // what a column left unset turns into.
        const auto file =
            dir.writeDirectory({{.DSAGENCIA = "Viajes O'Donnell",
                                 .CDSIGLA = "RUDAX",
                                 .CDAGENCIA = 12,
                                 .CDSUCUR = 0,
                                 .TPAGENCIA = "MI",
                                 .DSTPAGENCI = "Minorista",
                                 .IT_AGENCIA = "SÍ"},
                                {.DSAGENCIA = "Rutas del Sur", .IT_REGVOL = "N"}},
                               {{.DSMARCA = "Sol y Mar", .CDSIGLA = "RUDAX", .CDAGENCIA = 12}});
        EXPECT_EQ(file, dir.path() / "Agencias.mdb");

        const ExportedTable agencias = mdbExport(file, "Agencias");
        EXPECT_THAT(agencias.header,
                    ElementsAre("DSAGENCIA", "CDSIGLA", "CDAGENCIA", "CDSUCUR", "FECHA_ALTA",
                                "TPAGENCIA", "DSTPAGENCI", "CAL1", "CDPOSTAL", "DSMUNI", "TELEFONO",
                                "FAX", "PAGINA_WEB", "IT_AGENCIA", "IT_REGVOL"));
        // A column left unset reads back as an empty string, except IT_REGVOL: the first row never
        // sets it and still gets "S", so a test that needs another value must give it, as the
        // second row does with "N". The apostrophe and the accented "SÍ" must come through the
        // writing and the export unchanged.
        EXPECT_THAT(agencias.rows,
                    ElementsAre(ElementsAre("Viajes O'Donnell", "RUDAX", "12", "0", "", "MI",
                                            "Minorista", "", "", "", "", "", "", "SÍ", "S"),
                                ElementsAre("Rutas del Sur", "", "", "", "", "", "", "", "", "", "",
                                            "", "", "", "N")));
        EXPECT_THAT(mdbExport(file, "MARCAS").rows,
                    ElementsAre(ElementsAre("Sol y Mar", "RUDAX", "12")));
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(TempDirectory, WritesAnEmptyDirectoryWithBothTables) {
    TempDirectory dir;
    // Even with no agency and no brand both tables must exist, so that a query on them finds no
    // rows instead of failing.
    const auto file = dir.writeDirectory({});
    EXPECT_THAT(mdbTables(file), ElementsAre("Agencias", "MARCAS"));
    EXPECT_EQ(mdbCount(file, "Agencias"), 0);
}

TEST(WorkingDirectoryGuard, RestoresTheWorkingDirectory) {
    const auto before = std::filesystem::current_path();
    TempDirectory dir;
    {
        WorkingDirectoryGuard guard(dir.path());
        // The system reports the working directory with symbolic links resolved, while the
        // temporary path may contain some, hence the canonical form on the right.
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir.path()));
        dir.writeDirectory({{.DSAGENCIA = "Aquí"}});
        // The relative name is found only because the guard has moved the process into the
        // directory.
        EXPECT_TRUE(std::filesystem::exists("Agencias.mdb"));
    }
    // The directory outlives the guard, so the process has already left it when it is removed.
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(SharedFixtures, FollowsTheEnvironmentAndSkipsWhatIsAbsent) {
    const char* saved = std::getenv("ORVANTA_SHARED_FIXTURES");
    // Copied at once, because the pointer from getenv may stop being valid when the variable is
    // set again below.
    const std::string original = saved != nullptr ? saved : "";
    TempDirectory dir;
    dir.writeFile("present.json", "{}");

    setenv("ORVANTA_SHARED_FIXTURES", dir.path().c_str(), 1);
    EXPECT_EQ(sharedFixturesDirectory(), dir.path());
    EXPECT_EQ(sharedFixture("present.json"), dir.path() / "present.json");
    EXPECT_EQ(sharedFixture("absent.mdb"), std::nullopt);
    // A variable that names a directory which does not exist counts the same as one that is not
    // set.
    setenv("ORVANTA_SHARED_FIXTURES", (dir.path() / "gone").c_str(), 1);
    EXPECT_EQ(sharedFixturesDirectory(), std::nullopt);
    unsetenv("ORVANTA_SHARED_FIXTURES");
    EXPECT_EQ(sharedFixturesDirectory(), std::nullopt);

    // If the variable was not set at the start, the unsetenv above has already put that state
    // back.
    if (saved != nullptr) {
        setenv("ORVANTA_SHARED_FIXTURES", original.c_str(), 1);
    }
}

}  // namespace
}  // namespace orvanta::testing
