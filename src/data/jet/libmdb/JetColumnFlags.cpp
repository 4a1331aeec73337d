#include "JetColumnFlags.h"

#include <cstddef>
#include <cstdint>

#include "data/jet/JetDecodeError.h"

namespace orvanta::jet {
namespace {

// The bits of a column's extra flags byte, the one after its flags, that mark it computed.
constexpr unsigned char kCalculatedMask = 0xC0;
// Where a definition page says which page continues it, and where that page's bytes begin.
constexpr std::size_t kNextPageOffset = 4;
constexpr std::size_t kContinuationStart = 8;
// A definition of 255 columns with their names and indexes fits in far fewer pages; a
// longer chain comes from a damaged file, maybe a loop.
constexpr int kMaxDefinitionPages = 64;

std::uint32_t u32At(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The first `needed` bytes of the definition, its pages joined as libmdb joins them. The
// pages go through the handle's second buffer, so the page a scan stands on stays put.
std::vector<unsigned char> definitionBytes(MdbHandle* mdb, unsigned long page, std::size_t needed) {
    const auto pageSize = static_cast<std::size_t>(mdb->fmt->pg_size);
    std::vector<unsigned char> bytes;
    for (int pages = 0; bytes.size() < needed; ++pages) {
        if (pages == kMaxDefinitionPages || (pages > 0 && page == 0) ||
            mdb_read_alt_pg(mdb, page) != mdb->fmt->pg_size) {
            throw JetDecodeError("table definition cut short");
        }
        const unsigned char* data = mdb->alt_pg_buf;
        bytes.insert(bytes.end(), data + (pages == 0 ? 0 : kContinuationStart), data + pageSize);
        page = u32At(data + kNextPageOffset);
    }
    return bytes;
}

}  // namespace

std::vector<int> calculatedColumnNumbers(MdbHandle* mdb, const MdbTableDef& table) {
    if (mdb->f->jet_version < MDB_VER_ACCDB_2010) {
        return {};
    }
    const MdbFormatConstants& format = *mdb->fmt;
    const std::size_t first = format.tab_cols_start_offset +
                              std::size_t{table.num_real_idxs} * format.tab_ridx_entry_size;
    const std::size_t entrySize = format.tab_col_entry_size;
    const std::vector<unsigned char> bytes =
        definitionBytes(mdb, table.entry->table_pg, first + table.num_cols * entrySize);
    std::vector<int> calculated;
    for (std::size_t i = 0; i < table.num_cols; ++i) {
        const unsigned char* entry = bytes.data() + first + i * entrySize;
        if ((entry[format.col_flags_offset + 1] & kCalculatedMask) != 0) {
            calculated.push_back(entry[format.col_num_offset] | entry[format.col_num_offset + 1]
                                                                    << 8);
        }
    }
    return calculated;
}

}  // namespace orvanta::jet
