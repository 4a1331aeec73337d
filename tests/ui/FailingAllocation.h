// An allocation failure injected into a test executable that links this file, which
// replaces the global operator new: while armed, the arming thread's n-th allocation
// throws std::bad_alloc as one that finds no memory left would, and every other allocation
// goes on as usual. A process forked while armed starts disarmed.
#pragma once

#include <cstddef>

namespace orvanta::testing {

class FailingAllocation {
  public:
    explicit FailingAllocation(std::size_t nth);  // 1 for the very next allocation
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // Whether the n-th allocation came while armed.
    bool happened() const;
};

}  // namespace orvanta::testing
