#include "JetPageBounds.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "JetDecodeError.h"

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

}  // namespace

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

namespace {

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
        const gint32 next = mdb_map_find_next(mdb, table.usage_map, table.map_sz, page);
        if (next <= 0 || static_cast<guint32>(next) <= page) {
            return;  // the end of the map, or a map the scan itself refuses
        }
        page = static_cast<guint32>(next);
        requireInImage(page, pageCount);
    }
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

void requireUsedPagesInImage(MdbHandle* mdb, const MdbTableDef& table, guint32 pageCount) {
    requireBitmapPagesInImage(table, pageCount);
    requireDataPagesInImage(mdb, table, pageCount);
}

}  // namespace orvanta::jet
