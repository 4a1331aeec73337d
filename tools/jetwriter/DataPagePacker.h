// Packs encoded rows into Jet 4 data pages appended to a file image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "JetBytes.h"

namespace orvanta::jet {

inline constexpr std::size_t kDataPageHeaderSize = 14;
// One row alone on a page, with its two-byte offset entry.
inline constexpr std::size_t kMaxRowSize = kPageSize - kDataPageHeaderSize - 2;
// Row pointers carry eight bits of row number.
inline constexpr std::size_t kMaxRowsPerPage = 255;

class DataPagePacker {
  public:
    // Pages go to the end of `file` and name `ownerPage` as theirs (0: no table's).
    DataPagePacker(std::vector<Page>& file, std::uint32_t ownerPage)
        : file_(file), ownerPage_(ownerPage) {}

    // Stores the row (at most kMaxRowSize bytes) and returns its row pointer.
    std::uint32_t add(std::span<const std::uint8_t> row);

  private:
    void startPage();

    std::vector<Page>& file_;
    std::uint32_t ownerPage_;
    bool started_ = false;
    std::uint16_t rowCount_ = 0;
    std::size_t lowestRowStart_ = kPageSize;
};

}  // namespace orvanta::jet
