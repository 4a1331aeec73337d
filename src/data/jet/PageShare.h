// A part of a table's rows that one decoding process reads.
#pragma once

#include <cstddef>

namespace orvanta::jet {

// The table's usage map split into `count` runs of consecutive pages, and the rows of
// run `index`. The rows of the runs one after the other are the table's rows in order,
// so several processes can each read a run of a large table.
struct PageShare {
    std::size_t index = 0;
    std::size_t count = 1;
};

}  // namespace orvanta::jet
