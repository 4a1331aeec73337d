/*
 * Builds the two kinds of usage map as plain bytes, leaving their placement to the caller. For
 * owned pages it returns a row of page references plus the bitmap pages they name, so the caller
 * must store those bitmaps consecutively from firstBitmapPage.
 */
#include "UsageMaps.h"

#include <algorithm>

namespace orvanta::jet {

namespace {

constexpr std::uint8_t kInlineMap = 0x00;
constexpr std::uint8_t kReferenceMap = 0x01;
constexpr std::uint8_t kBitmapPageType = 0x05;
constexpr std::size_t kBitmapOffset = 4;
constexpr std::size_t kInlineBitmapBytes = 64;  // the length other writers use

}  // namespace

OwnedPagesMap buildOwnedPagesMap(PageRange pages, std::uint32_t firstBitmapPage) {
    OwnedPagesMap map{.row = {kReferenceMap}, .bitmaps = {}};
    if (pages.count == 0) {
        appendU32(map.row, 0);  // one empty reference: an empty map row would crash the reader
        return map;
    }
    const std::uint32_t last = pages.first + pages.count - 1;
    const std::uint32_t firstBlock = pages.first / kPagesPerBitmap;
    const std::uint32_t lastBlock = last / kPagesPerBitmap;
    // A reference's position is its block number, so blocks before the table's first need a 0.
    // With firstBlock 2, lastBlock 3 and firstBitmapPage 500, the row lists 0, 0, 500, 501.
    for (std::uint32_t block = 0; block <= lastBlock; ++block) {
        appendU32(map.row, block < firstBlock ? 0 : firstBitmapPage + (block - firstBlock));
    }
    for (std::uint32_t block = firstBlock; block <= lastBlock; ++block) {
        Page& bitmap = map.bitmaps.emplace_back();
        bitmap[0] = kBitmapPageType;
        bitmap[1] = 0x01;
        const std::uint32_t base = block * kPagesPerBitmap;
        const std::uint32_t from = std::max(pages.first, base);
        const std::uint32_t to = std::min(last, base + kPagesPerBitmap - 1);
        for (std::uint32_t page = from; page <= to; ++page) {
            const std::uint32_t bit = page - base;
            // The lowest bit comes first: bit 13 sets 0x20 in byte 5.
            bitmap[kBitmapOffset + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
        }
    }
    return map;
}

std::vector<std::uint8_t> emptyInlineMap() {
    std::vector<std::uint8_t> row{kInlineMap};
    appendU32(row, 0);
    // The row is always 69 bytes: 1 + 4 + 64.
    row.resize(row.size() + kInlineBitmapBytes, 0);
    return row;
}

}  // namespace orvanta::jet
