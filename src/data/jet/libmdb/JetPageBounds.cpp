#include "JetPageBounds.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>

#include "data/jet/JetDecodeError.h"

namespace orvanta::jet {
namespace {

// Where a definition page names the page that continues it; 0 on the last one.
constexpr std::size_t kNextPageOffset = 4;
// More definition pages than 255 columns with their names and indexes take come from a
// damaged chain, maybe a loop.
constexpr int kMaxDefinitionPages = 64;
// A usage map of kind 1 lists the pages that hold its bitmaps, one 32-bit number each
// after the kind byte.
constexpr unsigned char kMapOfPages = 1;

std::uint32_t u32At(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void requireInImage(std::uint32_t page, guint32 pageCount) {
    if (page >= pageCount) {
        throw JetDecodeError("page past the end of the file");
    }
}

// libmdb 1.0.0 gives up on the whole program when a bitmap page cannot be read.
void requireBitmapPagesInImage(const MdbTableDef& table, guint32 pageCount) {
    if (table.usage_map[0] != kMapOfPages) {
        return;
    }
    for (std::size_t at = 1; at + 4 <= table.map_sz; at += 4) {
        const std::uint32_t page = u32At(table.usage_map + at);
        if (page != 0) {
            requireInImage(page, pageCount);
        }
    }
}

void requireDataPagesInImage(MdbHandle* mdb, const MdbTableDef& table, guint32 pageCount) {
    guint32 page = 0;
    for (;;) {
        const gint32 next = mdb_map_find_next(mdb, table.usage_map, usageMapBytes(table), page);
        if (next <= 0 || static_cast<guint32>(next) <= page) {
            return;  // the end of the map, or a map the scan itself refuses
        }
        page = static_cast<guint32>(next);
        requireInImage(page, pageCount);
    }
}

// A memo's value in the row: 3 bytes of length, a flags byte, and where the rest lies.
constexpr int kMemoHeaderSize = 12;
constexpr unsigned char kMemoInline = 0x80;
constexpr unsigned char kMemoOnOnePage = 0x40;
constexpr std::size_t kMemoRowPointer = 4;

// Long values keep to pages of their own, marked so where a data page names its table.
constexpr unsigned char kDataPage = 0x01;
constexpr std::size_t kOwnerOffset = 4;
constexpr std::string_view kLongValueMark = "LVAL";

// Whether `page` is a long-value page that holds row `row`: libmdb reads a row of any page,
// one that is not there included, so a page zeroed or moved would give another text.
bool holdsLongValueRow(const MdbHandle& mdb, void* page, int row) {
    const auto* bytes = static_cast<const unsigned char*>(page);
    return bytes[0] == kDataPage &&
           std::memcmp(bytes + kOwnerOffset, kLongValueMark.data(), kLongValueMark.size()) == 0 &&
           row < mdb_get_int16(page, mdb.fmt->row_count_offset);
}

// The row `pageRow` names, in the handle's second buffer; a row of a chain must hold at
// least the pointer to the next.
std::span<const unsigned char> memoRow(MdbHandle* mdb, std::uint32_t pageRow, guint32 pageCount,
                                       std::size_t fewestBytes) {
    requireInImage(pageRow >> 8, pageCount);
    void* buffer = nullptr;
    int offset = 0;
    std::size_t length = 0;
    if (mdb_find_pg_row(mdb, static_cast<int>(pageRow), &buffer, &offset, &length) != 0 ||
        offset < 0 || length < fewestBytes ||
        static_cast<std::size_t>(offset) + length > static_cast<std::size_t>(mdb->fmt->pg_size) ||
        !holdsLongValueRow(*mdb, buffer, static_cast<int>(pageRow & 0xff))) {
        throw JetDecodeError("memo row missing");
    }
    return {static_cast<const unsigned char*>(buffer) + offset, length};
}

}  // namespace

guint32 imagePageCount(MdbHandle* mdb) {
    std::FILE* stream = mdb->f->stream;
    if (stream == nullptr || std::fseek(stream, 0, SEEK_END) != 0) {
        throw JetDecodeError("file size unknown");
    }
    const long size = std::ftell(stream);
    if (size < 0) {
        throw JetDecodeError("file size unknown");
    }
    return static_cast<guint32>(static_cast<unsigned long>(size) /
                                static_cast<unsigned long>(mdb->fmt->pg_size));
}

void requireDefinitionPagesInImage(MdbHandle* mdb, unsigned long firstPage, guint32 pageCount) {
    std::uint32_t page = static_cast<std::uint32_t>(firstPage);
    for (int pages = 0; page != 0; ++pages) {
        requireInImage(page, pageCount);
        if (pages == kMaxDefinitionPages || mdb_read_alt_pg(mdb, page) != mdb->fmt->pg_size) {
            throw JetDecodeError("table definition pages unreadable");
        }
        if (pages == 0) {
            // libmdb reads a usage map whose page it cannot find as one that names no page.
            requireInImage(u32At(mdb->alt_pg_buf + mdb->fmt->tab_usage_map_offset) >> 8, pageCount);
        }
        page = u32At(mdb->alt_pg_buf + kNextPageOffset);
    }
}

void requireUsedPagesInImage(MdbHandle* mdb, const MdbTableDef& table, guint32 pageCount) {
    requireBitmapPagesInImage(table, pageCount);
    requireDataPagesInImage(mdb, table, pageCount);
}

void requireMemoPagesInImage(MdbHandle* mdb, int start, int length, guint32 pageCount) {
    if (length < kMemoHeaderSize || start < 0 || start + length > mdb->fmt->pg_size) {
        return;  // libmdb reads no page for it
    }
    const unsigned char* header = mdb->pg_buf + start;
    if ((header[3] & kMemoInline) != 0) {
        return;
    }
    std::uint32_t pageRow = u32At(header + kMemoRowPointer);
    const std::size_t declared =
        std::size_t{header[0]} | std::size_t{header[1]} << 8U | std::size_t{header[2]} << 16U;
    if ((header[3] & kMemoOnOnePage) != 0) {
        if (memoRow(mdb, pageRow, pageCount, 0).size() != declared) {
            throw JetDecodeError("memo row of another length");
        }
        return;
    }
    std::size_t read = 0;
    while (pageRow != 0) {
        const std::span<const unsigned char> row =
            memoRow(mdb, pageRow, pageCount, kMemoRowPointer);
        read += row.size() - kMemoRowPointer;
        // Beyond its length the chain has taken in another text's pieces, or loops.
        if (read > declared) {
            throw JetDecodeError("memo pages longer than the memo");
        }
        pageRow = u32At(row.data());
    }
    if (read != declared) {
        throw JetDecodeError("memo pages missing");
    }
}

}  // namespace orvanta::jet
