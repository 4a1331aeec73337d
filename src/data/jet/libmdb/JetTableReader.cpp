#include "JetTableReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "JetDecodeError.h"
#include "JetValues.h"
#include "MdbHandles.h"
#include "Utf8Checks.h"

namespace orvanta::jet {
namespace {

// Jet allows 255 columns; a larger count comes from a damaged definition and would
// make us allocate a bind buffer for each.
constexpr unsigned kMaxColumns = 256;

struct BoundColumn {
    std::size_t index;  // in the table's sorted column array, as mdb_crack_row counts
    MdbColumn* column;
    ColumnData* target;
    std::unique_ptr<char[]> buffer;
    int length = 0;
};

std::string_view columnName(const MdbColumn& column) {
    return {column.name, strnlen(column.name, sizeof column.name)};
}

std::string_view boundText(const BoundColumn& bound) {
    const auto limit = static_cast<std::size_t>(std::max(bound.length, 0));
    return {bound.buffer.get(), strnlen(bound.buffer.get(), std::min(limit, kBindSize - 1))};
}

// The bind API reads a null value and an empty text alike, and a yes/no value not at
// all; the row's null mask tells. libmdb gives every null a length of zero, so a row in
// which every bound value came back longer, and no yes/no column is bound, has no null.
bool mayHoldNulls(const std::vector<BoundColumn>& bound) {
    return std::any_of(bound.begin(), bound.end(), [](const BoundColumn& column) {
        return column.length <= 0 || column.column->col_type == MDB_BOOL;
    });
}

// Cracks the row that the last fetch returned a second time to read its null mask.
void readNullFlags(MdbTableDef& table, std::vector<MdbField>& fields,
                   std::vector<std::uint8_t>& isNull) {
    MdbHandle* mdb = table.entry->mdb;
    int start = 0;
    std::size_t size = 0;
    if (table.cur_row == 0 ||
        mdb_find_row(mdb, static_cast<int>(table.cur_row) - 1, &start, &size) != 0 ||
        mdb_crack_row(&table, start & 0x1fff, size, fields.data()) < 0) {
        throw JetDecodeError("row cannot be cracked again");
    }
    std::fill(isNull.begin(), isNull.end(), 1);
    for (const MdbField& field : fields) {
        if (field.colnum >= 0 && static_cast<std::size_t>(field.colnum) < isNull.size()) {
            isNull[field.colnum] = field.is_null;
        }
    }
}

// A length libmdb did not write for this row reads as none at all.
void forgetLengths(std::vector<BoundColumn>& bound) {
    for (BoundColumn& column : bound) {
        column.length = -1;
    }
}

bool isWanted(std::string_view name, std::span<const std::string_view> onlyColumns) {
    if (onlyColumns.empty()) {
        return true;
    }
    for (std::string_view wanted : onlyColumns) {
        if (equalsIgnoringAsciiCase(name, wanted)) {
            return true;
        }
    }
    return false;
}

std::vector<BoundColumn> bindColumns(MdbTableDef& table, Table& into,
                                     std::span<const std::string_view> onlyColumns) {
    std::vector<BoundColumn> bound;
    bound.reserve(table.num_cols);  // libmdb keeps the address of each length
    for (unsigned i = 0; i < table.num_cols; ++i) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table.columns, i));
        const std::string name = repairUtf8(columnName(*column));
        if (!isWanted(name, onlyColumns)) {
            continue;
        }
        into.addColumn(name, storageType(column->col_type));
        // libmdb writes up to bind_size bytes into every bound buffer, whatever its type.
        BoundColumn& entry = bound.emplace_back(
            BoundColumn{i, column, nullptr, std::make_unique<char[]>(kBindSize)});
        if (mdb_bind_column(&table, static_cast<int>(i) + 1, entry.buffer.get(), &entry.length) ==
            -1) {
            throw JetDecodeError("column cannot be bound");
        }
    }
    if (!onlyColumns.empty() && bound.size() != onlyColumns.size()) {
        throw JetDecodeError("a required column is missing");
    }
    // Only now that every column is added do their addresses stay put.
    for (std::size_t i = 0; i < bound.size(); ++i) {
        bound[i].target = &into.column(into.columnCount() - bound.size() + i);
    }
    return bound;
}

// libmdb reads a fixed-size value at the place the definition gives without checking it
// against the page: a damaged offset, or a number column marked as variable (whose start
// then comes from the row's offset table), makes it read far outside its page buffer.
void requireFixedColumnsInsideAPage(const MdbTableDef& table) {
    const long pageSize = static_cast<long>(table.entry->mdb->fmt->pg_size);
    for (guint i = 0; i < table.columns->len; ++i) {
        const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table.columns, i));
        const bool fixed = column->is_fixed != 0;
        if (fixed != hasFixedSize(column->col_type) ||
            (fixed && (column->fixed_offset < 0 || column->col_size < 0 ||
                       static_cast<long>(column->fixed_offset) + column->col_size > pageSize))) {
            throw JetDecodeError("column definitions damaged");
        }
    }
}

MdbTableDef* readDefinition(MdbCatalogEntry& entry, MdbTableHandle& owner) {
    owner.reset(mdb_read_table(&entry));
    MdbTableDef* table = owner.get();
    if (table == nullptr) {
        throw JetDecodeError("table definition unreadable");
    }
    // libmdb 1.0.0 dereferences a missing usage map on the first fetch.
    if (table->usage_map == nullptr || table->map_sz < 5 || table->num_cols > kMaxColumns) {
        throw JetDecodeError("table definition damaged");
    }
    // mdb_read_columns parses whatever page the handle holds, so nothing may read a
    // page between it and mdb_read_table.
    if (mdb_read_columns(table) == nullptr || table->columns->len != table->num_cols) {
        throw JetDecodeError("column definitions unreadable");
    }
    requireFixedColumnsInsideAPage(*table);
    return table;
}

// mdb_fetch_row ends in silence both at the last row and when a page cannot be read;
// a page left in the usage map after the scan tells the second case apart.
void requireCompleteScan(MdbHandle* mdb, const MdbTableDef& table) {
    if (mdb_map_find_next(mdb, table.usage_map, table.map_sz, table.cur_phys_pg) > 0) {
        throw JetDecodeError("table pages missing");
    }
}

}  // namespace

void readJetTable(MdbHandle* mdb, MdbCatalogEntry& entry, Table& into,
                  std::span<const std::string_view> onlyColumns) {
    MdbTableHandle owner;
    MdbTableDef* table = readDefinition(entry, owner);
    std::vector<BoundColumn> bound = bindColumns(*table, into, onlyColumns);
    std::vector<MdbField> fields(table->num_cols);
    std::vector<std::uint8_t> isNull(table->num_cols);
    mdb_rewind_table(table);
    forgetLengths(bound);
    while (mdb_fetch_row(table)) {
        if (mayHoldNulls(bound)) {
            readNullFlags(*table, fields, isNull);
        } else {
            std::fill(isNull.begin(), isNull.end(), 0);
        }
        for (const BoundColumn& column : bound) {
            appendJetValue(*mdb, *column.column, boundText(column), isNull[column.index] != 0,
                           *column.target);
        }
        forgetLengths(bound);
    }
    requireCompleteScan(mdb, *table);
}

}  // namespace orvanta::jet
