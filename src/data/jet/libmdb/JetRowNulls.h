// The null mask of the row libmdb has just fetched, read where the row lies in the page
// buffer. libmdb's fetch gives a null text and an empty one alike, and cracking the row a
// second time to tell them apart cost about as much as the fetch.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "LibMdb.h"

namespace orvanta::jet {

class FetchedRowNulls {
  public:
    // Forgets the row before, for the row just fetched.
    void nextRow() { located_ = false; }
    // Whether the fetched row's value of `column` is null; nothing when the row does not
    // say so plainly: a Jet 3 row, a row its offsets place outside the page, a mask that
    // does not fit the row, or a column the row has no bit for. Only a Jet 4 row (of any
    // later version too) is read: its column count, two bytes at its start, sizes the mask
    // at its end, one bit per column by the number libmdb gives it (col_num), as its own
    // crack of the row reads it.
    std::optional<bool> isNull(const MdbTableDef& table, const MdbColumn& column);

  private:
    void locate(const MdbTableDef& table);

    bool located_ = false;
    std::span<const std::uint8_t> mask_;
    unsigned columns_ = 0;
};

}  // namespace orvanta::jet
