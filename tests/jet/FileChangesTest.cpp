// The file is only ever read, and a change made to it by another program is seen at the
// next open, while earlier recordsets keep what they read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "JetTestSupport.h"
#include "data/jet/JetEngine.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

struct stat statusOf(const std::filesystem::path& file) {
    // The `struct` keyword is needed because the function `stat` hides the type of the same name.
    // A failed call fails the test and returns the zeroed status.
    struct stat status {};
    EXPECT_EQ(stat(file.c_str(), &status), 0);
    return status;
}

// Compares to the nanosecond, since a file touched within the same second would pass a comparison
// of seconds alone.
bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Changes only the first row, agency 12 with branch 0, which is the one firstName looks up.
std::vector<AgencyRow> renamed(std::string name) {
    std::vector<AgencyRow> agencies = sampleAgencies();
    agencies[0].DSAGENCIA = std::move(name);
    return agencies;
}

// Opens the database anew on each call, so each call gives the engine a chance to notice a changed
// file. at() throws when no row matched, where plain indexing would read past the end.
std::string firstName(JetEngine& engine, const std::filesystem::path& file) {
    const auto database = engine.OpenDatabase(file.string(), true, true);
    return readRows(*database, "SELECT DSAGENCIA FROM Agencias WHERE CDAGENCIA = ? AND CDSUCUR = ?",
                    {FieldValue::number(12), FieldValue::number(0)}, {"DSAGENCIA"})
        .at(0)
        .at(0)
        .toText();
}

// Writes `contents` over `file` in place, as a program that edits the file would.
void overwriteInPlace(const std::filesystem::path& file, const std::string& contents) {
    // Opening for both reading and writing does not truncate, so the file keeps its identity and
    // any bytes beyond `contents` would stay. Callers need contents of the same size.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

TEST(FileChanges, ReadingLeavesTheBytesAndEveryTimeStampAsTheyWere) {
    TempDirectory directory;
    const auto file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    // An access time older than the modification time is one a plain read would update.
    const timespec times[2] = {{946684800, 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const std::string bytes = fileContents(file);
    // Taken after utimensat, which itself moves the change time.
    const struct stat before = statusOf(file);

    JetEngine engine;
    EXPECT_EQ(firstName(engine, file), "Viajes Peña");
    EXPECT_EQ(firstName(engine, file), "Viajes Peña");

    // Taken before the bytes are read again, as that plain read could itself move the access time.
    const struct stat after = statusOf(file);
    EXPECT_EQ(fileContents(file), bytes);
    EXPECT_TRUE(sameTime(after.st_mtim, before.st_mtim));
    EXPECT_TRUE(sameTime(after.st_ctim, before.st_ctim));
    EXPECT_TRUE(sameTime(after.st_atim, before.st_atim));
}

TEST(FileChanges, AFileRewrittenOnDiskIsReadAnewAtTheNextOpen) {
    TempDirectory directory;
    const auto file = directory.writeDirectory(renamed("Antes"), sampleBrands());
    JetEngine engine;
    // Held open across the rewrite, so its recordset has to outlive the contents it came from.
    const auto earlier = engine.OpenDatabase(file.string(), true, true);
    const auto earlierRows = earlier->OpenRecordset("SELECT DSAGENCIA FROM Agencias", {});
    EXPECT_EQ(firstName(engine, file), "Antes");

    directory.writeDirectory(renamed("Después de reescribir"), sampleBrands());
    EXPECT_EQ(firstName(engine, file), "Después de reescribir");
    // Read only after the new contents have been opened through the same engine, so an engine that
    // replaced shared rows in place would show the new name here.
    earlierRows->MoveFirst();
    EXPECT_EQ(earlierRows->Fields("DSAGENCIA").Value, FieldValue::text("Antes"));
}

TEST(FileChanges, AnEditThatKeepsTheSizeAndModificationTimeIsStillSeen) {
    TempDirectory directory;
    const auto file = directory.writeDirectory(renamed("Viajes Peña"), sampleBrands());
    const auto edited = directory.writeDatabase(
        "editado.mdb", {agenciasTable(renamed("Viajes Piña")), marcasTable(sampleBrands())});
    const std::string editedBytes = fileContents(edited);
    // With unequal sizes the edit would show in the size, or leave a tail of the old file, and the
    // test would prove nothing.
    ASSERT_EQ(editedBytes.size(), fileContents(file).size());
    // Recorded before the overwrite, which moves the modification time that is put back below.
    const struct stat original = statusOf(file);
    JetEngine engine;
    EXPECT_EQ(firstName(engine, file), "Viajes Peña");

    overwriteInPlace(file, editedBytes);
    // Restores the modification time to the nanosecond. The change time cannot be set this way and
    // still moves, so size and modification time alone are not enough to recognise an unchanged
    // file.
    const timespec times[2] = {{0, UTIME_OMIT}, original.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(firstName(engine, file), "Viajes Piña");
}

TEST(FileChanges, AFileReplacedByRenameIsReadAtTheNextOpen) {
    TempDirectory directory;
    const auto file = directory.writeDirectory(renamed("Primero"), sampleBrands());
    JetEngine engine;
    const auto earlier = engine.OpenDatabase(file.string(), true, true);
    EXPECT_EQ(firstName(engine, file), "Primero");

    const auto replacement = directory.writeDatabase(
        "nuevo.mdb", {agenciasTable(renamed("Segundo")), marcasTable(sampleBrands())});
    // Puts a different file under the same name while `earlier` is still open on the first one, so
    // the path alone cannot tell them apart.
    std::filesystem::rename(replacement, file);
    EXPECT_EQ(firstName(engine, file), "Segundo");
}

}  // namespace
}  // namespace orvanta::testing
