/*
 * Fills data pages from both ends: rows stack down from the page end while their two-byte offsets
 * grow up after the header. A row that no longer fits starts a new page, and earlier pages are not
 * revisited. Since add writes to the last page of the shared file, nothing else may append pages
 * there while this packer is in use.
 */
#include "DataPagePacker.h"

#include <cstring>
#include <stdexcept>

namespace orvanta::jet {

namespace {
constexpr std::size_t kRowCountOffset = 0x0C;
}

void DataPagePacker::startPage() {
    file_.emplace_back();
    Page& page = file_.back();
    page[0] = 0x01;
    page[1] = 0x01;
    putU32(&page[4], ownerPage_);
    started_ = true;
    rowCount_ = 0;
    lowestRowStart_ = kPageSize;
}

std::uint32_t DataPagePacker::add(std::span<const std::uint8_t> row) {
    if (row.size() > kMaxRowSize) {
        throw std::logic_error("row larger than a page");
    }
    const auto fits = [&] {
        // Counts the offset entry this row will need: a first row of 4080 bytes just fits, as 14 +
        // 2 + 4080 = 4096.
        const std::size_t offsetsEnd = kDataPageHeaderSize + std::size_t{2} * (rowCount_ + 1u);
        return rowCount_ < kMaxRowsPerPage && offsetsEnd + row.size() <= lowestRowStart_;
    };
    if (!started_ || !fits()) {
        startPage();
    }
    Page& page = file_.back();
    // The reader sizes a row by where the previous one starts, so rows are stacked down
    // from the page end with no gap between them.
    lowestRowStart_ -= row.size();
    std::memcpy(&page[lowestRowStart_], row.data(), row.size());
    putU16(&page[kDataPageHeaderSize + std::size_t{2} * rowCount_],
           static_cast<std::uint16_t>(lowestRowStart_));
    const std::uint8_t rowNumber = static_cast<std::uint8_t>(rowCount_++);
    putU16(&page[kRowCountOffset], rowCount_);
    // Free bytes left between offsets and rows: after one row of 100 bytes, 3996 - 14 - 2 = 3980.
    putU16(&page[2], static_cast<std::uint16_t>(lowestRowStart_ - kDataPageHeaderSize -
                                                std::size_t{2} * rowCount_));
    return pageRow(static_cast<std::uint32_t>(file_.size() - 1), rowNumber);
}

}  // namespace orvanta::jet
