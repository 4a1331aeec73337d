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

// The first page of `source` for a handle over a file, which reads its header from it.
std::vector<std::byte> headerOf(JetSource source) {
    auto* const* file = std::get_if<PagedFile*>(&source);
    return file != nullptr ? (*file)->firstBytes(kHeaderPageBytes) : std::vector<std::byte>{};
}

// A handle over `source`; `header` from headerOf() must outlive it.
MdbDatabaseHandle handleOver(JetSource source, std::span<std::byte> header) {
    if (const auto* image = std::get_if<std::span<std::byte>>(&source)) {
        return MdbDatabaseHandle(*image);
    }
    return MdbDatabaseHandle(std::get<PagedFile*>(source)->openStream(), header);
}

// `work` run on a handle over `source`, closed after it.
template <typename Work>
auto withHandle(JetSource source, Work work) {
    std::vector<std::byte> header = headerOf(source);
    const MdbDatabaseHandle handle = handleOver(source, header);
    return work(prepare(handle));
}

}  // namespace

struct JetFileReader::Open {
    explicit Open(JetSource source) : header(headerOf(source)), handle(handleOver(source, header)) {
        for (UserTableEntry& table : readUserTableEntries(prepare(handle))) {
            names.push_back(table.name);
            entries.push_back(std::move(table));
        }
    }

    std::vector<std::byte> header;  // libmdb's first page, which the handle reads from
    MdbDatabaseHandle handle;
    std::vector<UserTableEntry> entries;
    std::vector<std::string> names;
};

JetFileReader::JetFileReader(JetSource source) : open_(std::make_unique<Open>(source)) {}

JetFileReader::~JetFileReader() = default;

const std::vector<std::string>& JetFileReader::tableNames() const {
    return open_->names;
}

Table JetFileReader::decodeTable(std::size_t tableIndex, PageShare share,
                                 std::span<const std::string_view> columns) const {
    if (tableIndex >= open_->entries.size()) {
        throw JetDecodeError("no such table in the catalog");
    }
    const UserTableEntry& entry = open_->entries[tableIndex];
    Table table(entry.name);
    readJetTable(open_->handle.get(), *entry.entry, table, columns, share, MissingColumns::Skipped);
    return table;
}

std::vector<std::string> readJetTableNames(JetSource source) {
    return JetFileReader(source).tableNames();
}

Table decodeJetTable(JetSource source, std::size_t tableIndex, PageShare share,
                     std::span<const std::string_view> columns) {
    return JetFileReader(source).decodeTable(tableIndex, share, columns);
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
