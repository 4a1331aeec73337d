#include "JetImageDecoder.h"

#include "JetDecodeError.h"
#include "data/jet/libmdb/JetCatalog.h"
#include "data/jet/libmdb/JetTableReader.h"
#include "data/jet/libmdb/MdbHandles.h"

namespace orvanta::jet {
namespace {

// Enough for the header page of every Jet version.
constexpr std::size_t kHeaderPageBytes = 4096;

// The handle a decode reads through, set up for it.
MdbHandle* prepare(const MdbDatabaseHandle& mdb) {
    if (!mdb) {
        throw JetDecodeError("libmdb rejected the file header");
    }
    prepareForReading(mdb.get());
    return mdb.get();
}

// `work` run on a handle over `source`, closed after it.
template <typename Work>
auto withHandle(JetSource source, Work work) {
    if (const auto* image = std::get_if<std::span<std::byte>>(&source)) {
        const MdbDatabaseHandle handle(*image);
        return work(prepare(handle));
    }
    PagedFile& file = *std::get<PagedFile*>(source);
    std::vector<std::byte> header = file.firstBytes(kHeaderPageBytes);
    const MdbDatabaseHandle handle(file.openStream(), header);
    return work(prepare(handle));
}

}  // namespace

std::vector<std::string> readJetTableNames(JetSource source) {
    return withHandle(source, [](MdbHandle* mdb) {
        std::vector<std::string> names;
        for (UserTableEntry& table : readUserTableEntries(mdb)) {
            names.push_back(std::move(table.name));
        }
        return names;
    });
}

Table decodeJetTable(JetSource source, std::size_t tableIndex, PageShare share,
                     std::span<const std::string_view> columns) {
    return withHandle(source, [&](MdbHandle* mdb) {
        std::vector<UserTableEntry> entries = readUserTableEntries(mdb);
        if (tableIndex >= entries.size()) {
            throw JetDecodeError("no such table in the catalog");
        }
        Table table(entries[tableIndex].name);
        readJetTable(mdb, *entries[tableIndex].entry, table, columns, share,
                     MissingColumns::Skipped);
        return table;
    });
}

DecodedDatabase decodeJetImage(JetSource source, PageShare share) {
    return withHandle(source, [&](MdbHandle* mdb) {
        DecodedDatabase database;
        for (UserTableEntry& table : readUserTableEntries(mdb)) {
            readJetTable(mdb, *table.entry, database.addTable(table.name), {}, share);
        }
        return database;
    });
}

}  // namespace orvanta::jet
