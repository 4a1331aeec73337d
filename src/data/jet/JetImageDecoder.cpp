#include "JetImageDecoder.h"

#include "JetCatalog.h"
#include "JetDecodeError.h"
#include "JetTableReader.h"
#include "MdbHandles.h"

namespace orvanta::jet {
namespace {

// The handle a decode reads through, set up for it.
MdbHandle* prepare(const MdbDatabaseHandle& mdb) {
    if (!mdb) {
        throw JetDecodeError("libmdb rejected the file header");
    }
    mdb_set_bind_size(mdb.get(), kBindSize);
    // Dates are formatted from their raw value, but libmdb still prints them into the
    // bind buffers; a fixed format keeps that away from the locale's date words.
    mdb_set_date_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
    return mdb.get();
}

}  // namespace

std::vector<std::string> readJetTableNames(std::span<std::byte> image) {
    const MdbDatabaseHandle handle(image);
    std::vector<std::string> names;
    for (UserTableEntry& table : readUserTableEntries(prepare(handle))) {
        names.push_back(std::move(table.name));
    }
    return names;
}

Table decodeJetTable(std::span<std::byte> image, std::size_t tableIndex, PageShare share) {
    const MdbDatabaseHandle handle(image);
    MdbHandle* mdb = prepare(handle);
    std::vector<UserTableEntry> entries = readUserTableEntries(mdb);
    if (tableIndex >= entries.size()) {
        throw JetDecodeError("no such table in the catalog");
    }
    Table table(entries[tableIndex].name);
    readJetTable(mdb, *entries[tableIndex].entry, table, {}, share);
    return table;
}

DecodedDatabase decodeJetImage(std::span<std::byte> image, PageShare share) {
    const MdbDatabaseHandle handle(image);
    MdbHandle* mdb = prepare(handle);
    DecodedDatabase database;
    for (UserTableEntry& table : readUserTableEntries(mdb)) {
        readJetTable(mdb, *table.entry, database.addTable(table.name), {}, share);
    }
    return database;
}

}  // namespace orvanta::jet
