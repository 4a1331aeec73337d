/*
 * Finds a row's null mask at the first question about that row and answers later ones from the
 * same view into the handle's page buffer, with an empty mask standing for a row that gives no
 * answer.
 */
#include "JetRowNulls.h"

#include <cstddef>

namespace orvanta::jet {

std::optional<bool> FetchedRowNulls::isNull(const MdbTableDef& table, const MdbColumn& column) {
    if (!located_) {
        locate(table);
        located_ = true;
    }
    if (mask_.empty() || column.col_num < 0 || static_cast<unsigned>(column.col_num) >= columns_) {
        return std::nullopt;
    }
    // Column 10 is bit 2 of mask byte 1.
    const auto bit = static_cast<unsigned>(column.col_num);
    // A set bit means a value.
    return ((mask_[bit / 8] >> (bit % 8)) & 1) == 0;
}

void FetchedRowNulls::locate(const MdbTableDef& table) {
    mask_ = {};
    MdbHandle* mdb = table.entry->mdb;
    int start = 0;
    std::size_t size = 0;
    // The fetch leaves cur_row one past the row it returned, hence the minus 1.
    if (mdb->f->jet_version == MDB_VER_JET3 || table.cur_row == 0 ||
        mdb_find_row(mdb, static_cast<int>(table.cur_row) - 1, &start, &size) != 0) {
        return;
    }
    // The low bits place the row; the high ones are flags.
    const auto begin = static_cast<std::size_t>(start & 0x1fff);
    const auto pageSize = static_cast<std::size_t>(mdb->fmt->pg_size);
    // Testing begin first keeps the unsigned subtraction from wrapping.
    if (size < 2 || begin > pageSize || size > pageSize - begin) {
        return;
    }
    const std::uint8_t* row = mdb->pg_buf + begin;
    const unsigned columns = unsigned{row[0]} | unsigned{row[1]} << 8U;
    // Rounded up: 10 columns take 2 bytes.
    const std::size_t maskBytes = (columns + 7) / 8;
    if (maskBytes == 0 || maskBytes > size - 2) {
        return;
    }
    mask_ = {row + size - maskBytes, maskBytes};
    columns_ = columns;
}

}  // namespace orvanta::jet
