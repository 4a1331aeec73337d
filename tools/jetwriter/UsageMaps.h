// Usage maps: how the reader finds a table's data pages. A page missing from its table's map
// is never read, so every data page must be listed.
#pragma once

#include <cstdint>
#include <vector>

#include "JetBytes.h"

namespace orvanta::jet {

struct PageRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// Bitmap page k marks page numbers k*kPagesPerBitmap .. (k+1)*kPagesPerBitmap-1.
inline constexpr std::uint32_t kPagesPerBitmap = (kPageSize - 4) * 8;

// Owned-page maps are "reference" maps: a row naming one bitmap page per block of page
// numbers, so a table can own any number of pages.
struct OwnedPagesMap {
    std::vector<std::uint8_t> row;
    std::vector<Page> bitmaps;  // to be stored from page firstBitmapPage on
};

OwnedPagesMap buildOwnedPagesMap(PageRange pages, std::uint32_t firstBitmapPage);

// An inline map that lists no page: what the free-space pointer of every table names.
std::vector<std::uint8_t> emptyInlineMap();

}  // namespace orvanta::jet
