#include "JetSkipCheck.h"

#include <utility>

#include "data/jet/JetDecodeError.h"

namespace orvanta::jet {
namespace {

constexpr unsigned char kDataPage = 0x01;
constexpr int kOwnerOffset = 4;
// A row whose offset carries this flag is deleted, or stands for a row kept elsewhere
// (writers of the format name it either way); libmdb passes over it, and rightly.
constexpr unsigned kSkippedRow = 0x4000;

// The rows of a data page of the table that a scan must give; throws for a page that is
// not one.
std::size_t rowsToRead(const MdbHandle& mdb, void* page, guint32 owner) {
    if (*static_cast<const unsigned char*>(page) != kDataPage ||
        static_cast<guint32>(mdb_get_int32(page, kOwnerOffset)) != owner) {
        throw JetDecodeError("page of the usage map not of the table");
    }
    const int countAt = mdb.fmt->row_count_offset;
    const int count = mdb_get_int16(page, countAt);
    if (countAt + 2 + 2 * count > mdb.fmt->pg_size) {
        throw JetDecodeError("row offsets past the page");
    }
    std::size_t rows = 0;
    for (int row = 0; row < count; ++row) {
        const auto offset = static_cast<unsigned>(mdb_get_int16(page, countAt + 2 + 2 * row));
        if ((offset & kSkippedRow) == 0) {
            ++rows;
        }
    }
    return rows;
}

}  // namespace

SkipCheck::SkipCheck(MdbHandle* mdb, const MdbTableDef& table, std::vector<guint32> pages)
    : mdb_(mdb), owner_(static_cast<guint32>(table.entry->table_pg)), pages_(std::move(pages)) {}

void SkipCheck::enterPage(guint32 page) {
    leavePage();
    while (next_ < pages_.size() && pages_[next_] < page) {
        requireNoRowsOn(pages_[next_++]);
    }
    if (next_ == pages_.size() || pages_[next_] != page) {
        throw JetDecodeError("row from a page outside the usage map");
    }
    ++next_;
    page_ = page;
    rows_ = rowsToRead(*mdb_, mdb_->pg_buf, owner_);
    fetched_ = 0;
}

void SkipCheck::leavePage() const {
    if (fetched_ != rows_) {
        throw JetDecodeError("rows of a page skipped");
    }
}

// A page the scan took no row from, which libmdb read or passed over.
void SkipCheck::requireNoRowsOn(guint32 page) {
    if (mdb_read_alt_pg(mdb_, page) != mdb_->fmt->pg_size) {
        throw JetDecodeError("table page unreadable");
    }
    if (rowsToRead(*mdb_, mdb_->alt_pg_buf, owner_) != 0) {
        throw JetDecodeError("rows of a page skipped");
    }
}

void SkipCheck::scanEnded() {
    leavePage();
    while (next_ < pages_.size()) {
        requireNoRowsOn(pages_[next_++]);
    }
}

}  // namespace orvanta::jet
