#include "JetImageDecoder.h"

#include "JetCatalog.h"
#include "JetDecodeError.h"
#include "JetTableReader.h"
#include "MdbHandles.h"

namespace orvanta::jet {

DecodedDatabase decodeJetImage(std::span<std::byte> image) {
    MdbDatabaseHandle mdb(image);
    if (!mdb) {
        throw JetDecodeError("libmdb rejected the file header");
    }
    mdb_set_bind_size(mdb.get(), kBindSize);
    // Dates are formatted from their raw value, but libmdb still prints them into the
    // bind buffers; a fixed format keeps that away from the locale's date words.
    mdb_set_date_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
    DecodedDatabase database;
    for (UserTableEntry& table : readUserTableEntries(mdb.get())) {
        readJetTable(mdb.get(), *table.entry, database.addTable(table.name));
    }
    return database;
}

}  // namespace orvanta::jet
