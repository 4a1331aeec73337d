#include "JetTableReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "JetColumnFlags.h"
#include "JetPageBounds.h"
#include "JetRowNulls.h"
#include "JetSkipCheck.h"
#include "JetTextValues.h"
#include "JetValues.h"
#include "MdbHandles.h"
#include "data/ColumnBuilder.h"
#include "data/jet/JetDecodeError.h"
#include "data/text/Utf8.h"

namespace orvanta::jet {
namespace {

// Jet allows 255 columns; a larger count comes from a damaged definition and would
// make us allocate a buffer for each.
constexpr unsigned kMaxColumns = 256;

constexpr int kReplicationIdSize = 16;

// A column the read keeps. After each fetch libmdb leaves the place of every column's
// value in the page buffer in the column itself (cur_value_start, cur_value_len). No
// column is bound: binding would have libmdb print every number and date into text that
// the engine reads from the raw bytes instead, and read a NUMERIC's bytes from wherever
// the row says it starts, without checking them against the page.
struct KeptColumn {
    std::size_t index;  // in the table's sorted column array, as mdb_crack_row counts
    MdbColumn* column;
    ColumnBuilder* target;
};

std::string_view columnName(const MdbColumn& column) {
    return {column.name, strnlen(column.name, sizeof column.name)};
}

struct GFree {
    void operator()(char* text) const { g_free(text); }
};

// Appends the text of the current value of a text, memo or replication id column, as
// binding the column would give it, without the copy through a bind buffer. We decode
// texts and memos, straight into the column; libmdb makes the text of a replication id.
class LibmdbText {
  public:
    explicit LibmdbText(guint32 pageCount) : pageCount_(pageCount) {}

    void append(MdbHandle& mdb, const MdbColumn& column, ColumnBuilder& target) {
        const int start = column.cur_value_start;
        const int length = column.cur_value_len;
        if (length <= 0) {
            target.appendText({});
            return;
        }
        if (start < 0 || static_cast<long>(start) + length > mdb.fmt->pg_size) {
            throw JetDecodeError("value outside its page");
        }
        // libmdb reads a replication id's 16 bytes whatever the row gives it, and a table
        // may keep one among its variable columns.
        if (column.col_type == MDB_REPID && length < kReplicationIdSize) {
            throw JetDecodeError("replication id cut short");
        }
        if (column.col_type == MDB_MEMO) {
            requireMemoPagesInImage(&mdb, start, length, pageCount_);
        }
        if (column.col_type == MDB_TEXT || column.col_type == MDB_MEMO) {
            texts_.append(mdb, column, kBindSize - 1, target);
            return;
        }
        owned_.reset(mdb_col_to_string(&mdb, mdb.pg_buf, start, column.col_type, length));
        const std::string_view text =
            owned_ ? std::string_view(owned_.get(), strnlen(owned_.get(), kBindSize - 1))
                   : std::string_view();
        isValidUtf8(text) ? target.appendText(text) : target.appendText(repairUtf8(text));
    }

  private:
    guint32 pageCount_;
    JetTextValues texts_;
    std::unique_ptr<char, GFree> owned_;
};

bool hasLibmdbText(int jetType) {
    return jetType == MDB_TEXT || jetType == MDB_MEMO || jetType == MDB_REPID;
}

// What the fetch tells of a value's null bit. A yes/no value carries the bit as its
// length; any other value is null exactly when libmdb gives it no length, except that a
// text, memo or binary value of no length may also be the empty text.
enum class Nullness { Null, NotNull, Unknown };

Nullness nullnessAfterFetch(const MdbColumn& column) {
    if (column.col_type == MDB_BOOL) {
        return column.cur_value_len != 0 ? Nullness::Null : Nullness::NotNull;
    }
    if (column.cur_value_len > 0) {
        return Nullness::NotNull;
    }
    return hasFixedSize(column.col_type) ? Nullness::Null : Nullness::Unknown;
}

// Cracks the row that the last fetch returned a second time to read its null mask, for
// the rows whose mask FetchedRowNulls cannot read.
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
            isNull[static_cast<std::size_t>(field.colnum)] = field.is_null;
        }
    }
}

// libmdb sets every column's place for each row it reads; a column a damaged row leaves
// out would otherwise show the previous row's value. A length of -1 reads as no value.
void forgetPlaces(std::vector<KeptColumn>& kept) {
    for (KeptColumn& column : kept) {
        column.column->cur_value_start = 0;
        column.column->cur_value_len = -1;
    }
}

bool isWanted(std::string_view name, std::span<const std::string_view> onlyColumns) {
    if (onlyColumns.empty()) {
        return true;
    }
    return std::ranges::any_of(onlyColumns, [&](std::string_view wanted) {
        return equalsIgnoringAsciiCase(name, wanted);
    });
}

// A text column's size counts bytes: in Jet 3 one per character of the file's code page,
// from Jet 4 on two, the UTF-16 unit. A memo declares no maximum.
std::uint32_t declaredMaxCharacters(const MdbHandle& mdb, const MdbColumn& column) {
    if (column.col_type != MDB_TEXT || column.col_size <= 0) {
        return ColumnData::noMaximum;
    }
    const auto size = static_cast<std::uint32_t>(column.col_size);
    return mdb.f->jet_version == MDB_VER_JET3 ? size : size / 2;
}

bool isCalculated(const MdbColumn& column, std::span<const int> calculated) {
    return std::find(calculated.begin(), calculated.end(), column.col_num) != calculated.end();
}

// A calculated column keeps its result behind a header of its own: read as its declared
// type it would give wrong values, so it is not read at all.
ColumnType columnKind(const MdbColumn& column, std::span<const int> calculated) {
    return isCalculated(column, calculated) ? ColumnType::Unreadable : storageType(column.col_type);
}

void keepColumn(MdbTableDef& table, unsigned index, std::string name,
                std::vector<ColumnBuilder>& into, std::span<const int> calculated,
                std::vector<KeptColumn>& kept) {
    auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table.columns, index));
    into.emplace_back(std::move(name), columnKind(*column, calculated))
        .setMaxCharacters(declaredMaxCharacters(*table.entry->mdb, *column));
    kept.push_back(KeptColumn{index, column, nullptr});
}

std::vector<KeptColumn> keepColumns(MdbTableDef& table, std::vector<ColumnBuilder>& into,
                                    std::span<const std::string_view> onlyColumns,
                                    std::span<const int> calculated, MissingColumns missing) {
    std::vector<KeptColumn> kept;
    for (unsigned i = 0; i < table.num_cols; ++i) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table.columns, i));
        std::string name = repairUtf8(columnName(*column));
        if (isWanted(name, onlyColumns)) {
            keepColumn(table, i, std::move(name), into, calculated, kept);
        }
    }
    if (missing == MissingColumns::Refused && !onlyColumns.empty() &&
        kept.size() != onlyColumns.size()) {
        throw JetDecodeError("a required column is missing");
    }
    if (kept.empty() && table.num_cols > 0) {
        auto* first = static_cast<MdbColumn*>(g_ptr_array_index(table.columns, 0));
        keepColumn(table, 0, repairUtf8(columnName(*first)), into, calculated, kept);
    }
    // Only now that every column is added do their addresses stay put.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        kept[i].target = &into[i];
    }
    return kept;
}

bool insidePage(const MdbColumn& column, long pageSize) {
    return column.fixed_offset >= 0 && column.col_size >= 0 &&
           static_cast<long>(column.fixed_offset) + column.col_size <= pageSize;
}

// Whether the read can follow the column's fixed flag safely. Access keeps a text of
// fixed length in the fixed area, and some tables it writes itself keep numbers among
// the variable columns; libmdb gives the place of both within the row, and the raw
// bytes are read only when they lie inside the page. A memo or OLE header in the fixed
// area, though, would have libmdb read past its column.
bool fixedFlagReadable(const MdbColumn& column) {
    return column.is_fixed == 0 || hasFixedSize(column.col_type) || column.col_type == MDB_TEXT;
}

// libmdb reads a fixed-size value at the place the definition gives without checking it
// against the page, so a damaged offset would make it read far outside its page buffer.
// A column that is not read (calculated, or of a kind the reader cannot decode) still
// has its place checked: libmdb locates it in every row.
void requireColumnsInsideAPage(const MdbTableDef& table, std::span<const int> calculated) {
    const long pageSize = table.entry->mdb->fmt->pg_size;
    for (guint i = 0; i < table.columns->len; ++i) {
        const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table.columns, i));
        const bool read = columnKind(*column, calculated) != ColumnType::Unreadable;
        if ((column->is_fixed != 0 && !insidePage(*column, pageSize)) ||
            (read && !fixedFlagReadable(*column))) {
            throw JetDecodeError("column definitions damaged");
        }
    }
}

MdbTableDef* readDefinition(MdbCatalogEntry& entry, MdbTableHandle& owner, guint32 pageCount) {
    requireDefinitionPagesInImage(entry.mdb, entry.table_pg, pageCount);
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
    return table;
}

// The pages of the usage map in order. libmdb reads a map of a kind it does not know by
// taking every page of the file it finds owned by the table, which a damaged file's stray
// pages may well be: such a map is damage.
std::vector<guint32> usedPages(MdbHandle* mdb, const MdbTableDef& table) {
    std::vector<guint32> pages;
    guint32 page = 0;
    for (;;) {
        const gint32 next = mdb_map_find_next(mdb, table.usage_map, usageMapBytes(table), page);
        if (next < 0) {
            throw JetDecodeError("usage map unreadable");
        }
        if (next == 0) {
            return pages;
        }
        if (static_cast<guint32>(next) <= page) {
            throw JetDecodeError("usage map out of order");
        }
        page = static_cast<guint32>(next);
        pages.push_back(page);
    }
}

// A share's run: the pages of the map after `after`, up to the last of `pages`.
struct PageRun {
    guint32 after;
    std::vector<guint32> pages;
};

std::optional<PageRun> runOf(const std::vector<guint32>& pages, PageShare share) {
    const std::size_t begin = pages.size() * share.index / share.count;
    const std::size_t end = pages.size() * (share.index + 1) / share.count;
    if (begin == end) {
        return std::nullopt;
    }
    const auto first = pages.begin() + static_cast<std::ptrdiff_t>(begin);
    return PageRun{begin == 0 ? 0 : pages[begin - 1],
                   {first, pages.begin() + static_cast<std::ptrdiff_t>(end)}};
}

// Makes the next mdb_fetch_row read the first data page after `page`: a scan already
// under way whose current row lies past the end of any page goes on through the usage
// map from its current page.
void startAfter(MdbTableDef& table, guint32 page) {
    table.cur_pg_num = 1;
    table.cur_phys_pg = page;
    table.cur_row = std::numeric_limits<unsigned int>::max();
}

// After this many rows the columns are sized once, for the rows the share is expected to
// hold at the sizes read so far, rather than grown and copied over and over.
constexpr std::size_t kRowsBeforeSizing = 256;

std::size_t bytesPerRow(ColumnType type) {
    return 1 + (type == ColumnType::Text ? 4 : type == ColumnType::Number ? 8 : 0);
}

// A damaged definition may count any number of rows: the room asked for stays within
// twice the file, which its values cannot outgrow by much, and a short guess only means
// growing as before.
void sizeColumns(const std::vector<KeptColumn>& kept, std::size_t expectedRows,
                 std::size_t fileBytes) {
    const std::size_t read = kept.front().target->size();
    std::size_t wanted = 0;
    for (const KeptColumn& column : kept) {
        wanted += bytesPerRow(column.target->type()) * expectedRows +
                  column.target->rows().textBytes() / read * expectedRows;
    }
    const double scale = std::min(1.0, 2.0 * static_cast<double>(fileBytes) /
                                           static_cast<double>(std::max<std::size_t>(wanted, 1)));
    const auto rows = static_cast<std::size_t>(static_cast<double>(expectedRows) * scale);
    for (const KeptColumn& column : kept) {
        column.target->reserve(rows, column.target->rows().textBytes() / read * rows);
    }
}

std::size_t readRows(MdbHandle* mdb, MdbTableDef& table, std::vector<KeptColumn>& kept,
                     guint32 lastPage, guint32 pageCount, std::size_t expectedRows,
                     SkipCheck& skips) {
    std::vector<MdbField> fields(table.num_cols);
    std::vector<std::uint8_t> isNull(table.num_cols);
    LibmdbText text(pageCount);
    FetchedRowNulls rowNulls;
    forgetPlaces(kept);
    std::size_t rows = 0;
    while (mdb_fetch_row(&table) && table.cur_phys_pg <= lastPage) {
        skips.rowFetched(table);
        if (++rows == kRowsBeforeSizing && !kept.empty() && expectedRows > rows) {
            sizeColumns(
                kept, expectedRows,
                static_cast<std::size_t>(pageCount) * static_cast<std::size_t>(mdb->fmt->pg_size));
        }
        bool cracked = false;
        rowNulls.nextRow();
        for (const KeptColumn& column : kept) {
            if (column.target->type() == ColumnType::Unreadable) {
                column.target->appendNull();
                continue;
            }
            Nullness state = nullnessAfterFetch(*column.column);
            if (state == Nullness::Unknown) {
                if (const std::optional<bool> masked = rowNulls.isNull(table, *column.column)) {
                    state = *masked ? Nullness::Null : Nullness::NotNull;
                }
            }
            if (state == Nullness::Unknown) {
                if (!cracked) {
                    readNullFlags(table, fields, isNull);
                    cracked = true;
                }
                state = isNull[column.index] != 0 ? Nullness::Null : Nullness::NotNull;
            }
            const bool null = state == Nullness::Null;
            if (!null && hasLibmdbText(column.column->col_type)) {
                text.append(*mdb, *column.column, *column.target);
            } else {
                appendJetValue(*mdb, *column.column, null, *column.target);
            }
        }
        forgetPlaces(kept);
    }
    skips.scanEnded();
    return rows;
}

}  // namespace

void prepareForReading(MdbHandle* mdb) {
    mdb_set_bind_size(mdb, kBindSize);
    // Dates are formatted from their raw value, but libmdb still prints them into the
    // bind buffers; a fixed format keeps that away from the locale's date words.
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
}

void readJetTable(MdbHandle* mdb, MdbCatalogEntry& entry, Table& into,
                  std::span<const std::string_view> onlyColumns, PageShare share,
                  MissingColumns missing) {
    if (share.count == 0 || share.index >= share.count) {
        throw JetDecodeError("no such share of the table");
    }
    MdbTableHandle owner;
    const guint32 pageCount = imagePageCount(mdb);
    MdbTableDef* table = readDefinition(entry, owner, pageCount);
    requireUsedPagesInImage(mdb, *table, pageCount);
    const std::vector<int> calculated = calculatedColumnNumbers(mdb, *table);
    requireColumnsInsideAPage(*table, calculated);
    std::vector<ColumnBuilder> columns;
    std::vector<KeptColumn> kept = keepColumns(*table, columns, onlyColumns, calculated, missing);
    mdb_rewind_table(table);
    std::optional<PageRun> run = runOf(usedPages(mdb, *table), share);
    const guint32 counted = table->num_rows;
    std::size_t rows = 0;
    if (run) {
        startAfter(*table, run->after);
        const guint32 lastPage = run->pages.back();
        SkipCheck skips(mdb, *table, std::move(run->pages));
        // The definition's count, shared out with an eighth to spare, as shares differ.
        const std::size_t expectedRows = counted / share.count * 9 / 8;
        rows = readRows(mdb, *table, kept, lastPage, pageCount, expectedRows, skips);
    }
    for (ColumnBuilder& column : columns) {
        into.addColumn(std::move(column).build());
    }
    into.setCountedRows(counted);
    if (share.count == 1 && rows < counted) {
        throw JetDecodeError("fewer rows than the definition counts");
    }
}

}  // namespace orvanta::jet
