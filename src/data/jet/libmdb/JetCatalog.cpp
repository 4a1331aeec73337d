/*
 * Reads MSysObjects through the ordinary table reader and turns its rows for user tables into
 * entries for libmdb. The column kinds are checked once, before any row is looked at; each row is
 * then filtered, and those that pass are copied into entries of their own.
 */
#include "JetCatalog.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "JetTableReader.h"
#include "data/Table.h"
#include "data/jet/JetDecodeError.h"

namespace orvanta::jet {
namespace {

// Jet always keeps the definition of MSysObjects on page 2.
constexpr unsigned long kCatalogPage = 2;
constexpr std::uint32_t kSystemObjectFlags = 0x80000002;

constexpr std::array<std::string_view, 4> kCatalogColumns = {"Id", "Name", "Type", "Flags"};

// Refers into the catalog table, which must outlive it.
struct CatalogColumns {
    const ColumnData& id;
    const ColumnData& name;
    const ColumnData& type;
    const ColumnData& flags;
};

// The entry is filled in by hand because the catalog is itself the list that entries come from.
Table readCatalogTable(MdbHandle* mdb) {
    MdbCatalogEntry catalog{};
    catalog.mdb = mdb;
    catalog.object_type = MDB_TABLE;
    catalog.table_pg = kCatalogPage;
    std::snprintf(catalog.object_name, sizeof catalog.object_name, "%s", "MSysObjects");
    Table table("MSysObjects");
    readJetTable(mdb, catalog, table, kCatalogColumns);
    return table;
}

// A missing column fails like one of the wrong type, so the row code can call number() and text()
// without checking.
const ColumnData& requireColumn(const Table& catalog, std::string_view name, ColumnType type) {
    const int index = catalog.findColumn(name);
    if (index < 0 || catalog.column(static_cast<std::size_t>(index)).type() != type) {
        throw JetDecodeError("catalog column of the wrong kind");
    }
    return catalog.column(static_cast<std::size_t>(index));
}

CatalogColumns catalogColumns(const Table& catalog) {
    return {requireColumn(catalog, "Id", ColumnType::Number),
            requireColumn(catalog, "Name", ColumnType::Text),
            requireColumn(catalog, "Type", ColumnType::Number),
            requireColumn(catalog, "Flags", ColumnType::Number)};
}

// Catalog numbers are 32-bit integers; a damaged catalog may hold any double, which
// counts as 0 when no integer can hold it.
std::int64_t integerAt(const ColumnData& column, std::size_t row) {
    const double value = column.isNull(row) ? 0 : column.number(row);
    // The limit lies below 2^63, about 9.22e18, beyond which the cast would be undefined. NaN
    // fails the comparison and so gives 0 too.
    return std::fabs(value) < 9.0e18 ? static_cast<std::int64_t>(value) : 0;
}

bool isUserTable(const CatalogColumns& columns, std::size_t row) {
    // Going through a signed 64-bit integer keeps the bits of negative values: -2147483646 becomes
    // 0x80000002. Either of the two bits excludes the row, while null flags read as 0 and do not.
    const auto flags = static_cast<std::uint32_t>(integerAt(columns.flags, row));
    return !columns.id.isNull(row) && !columns.name.isNull(row) && !columns.type.isNull(row) &&
           (integerAt(columns.type, row) & 0x7F) == MDB_TABLE && (flags & kSystemObjectFlags) == 0;
}

UserTableEntry entryFor(MdbHandle* mdb, const CatalogColumns& columns, std::size_t row) {
    UserTableEntry table{std::string(columns.name.text(row)), std::make_unique<MdbCatalogEntry>()};
    table.entry->mdb = mdb;
    table.entry->object_type = MDB_TABLE;
    // Only the low 24 bits give the page: an Id of 0x01000005 means page 5.
    table.entry->table_pg = static_cast<unsigned long>(integerAt(columns.id, row) & 0xFFFFFF);
    // Cuts a name too long for the fixed array; `name` keeps it whole.
    std::snprintf(table.entry->object_name, sizeof table.entry->object_name, "%s",
                  table.name.c_str());
    return table;
}

}  // namespace

// Keeps the catalog's row order. The entries hold copies of the names, so they outlast the catalog
// table, but they still point to `mdb`.
std::vector<UserTableEntry> readUserTableEntries(MdbHandle* mdb) {
    const Table catalog = readCatalogTable(mdb);
    const CatalogColumns columns = catalogColumns(catalog);
    std::vector<UserTableEntry> tables;
    for (std::size_t row = 0; row < catalog.rowCount(); ++row) {
        if (isUserTable(columns, row)) {
            tables.push_back(entryFor(mdb, columns, row));
        }
    }
    return tables;
}

}  // namespace orvanta::jet
