/*
 * Replaces the global allocation functions with ones built on malloc and free, and counts down a
 * per-thread number so that one chosen allocation throws. The replaced forms of operator new go
 * through one shared function, which the constructor arms by storing the count and the destructor
 * disarms by storing 0. The failed flag is kept apart from the countdown, so the answer is still
 * there once the count has reached 0.
 */
#include "FailingAllocation.h"

#include <pthread.h>

#include <cstdlib>
#include <new>

namespace orvanta::testing {
namespace {

// Allocations left before the one that fails; 0 when disarmed. Per thread, so that what
// other threads allocate meanwhile neither fails nor counts.
thread_local std::size_t allocationsBeforeFailure = 0;
thread_local bool failed = false;

// fork leaves only the calling thread in the child, so clearing that thread's count disarms the
// whole process.
const int disarmInChildren = pthread_atfork(nullptr, nullptr, [] { allocationsBeforeFailure = 0; });

void* allocate(std::size_t size) {
    // Armed with 3, two calls succeed and the third brings the count to 0 and throws. Testing for
    // 0 first keeps a disarmed count from wrapping round.
    if (allocationsBeforeFailure != 0 && --allocationsBeforeFailure == 0) {
        failed = true;
        throw std::bad_alloc();
    }
    // malloc may return null for a size of 0, which would look like exhausted memory.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

FailingAllocation::FailingAllocation(std::size_t nth) {
    (void)disarmInChildren;
    failed = false;
    allocationsBeforeFailure = nth;
}

FailingAllocation::~FailingAllocation() {
    allocationsBeforeFailure = 0;
}

bool FailingAllocation::happened() const {
    return failed;
}

}  // namespace orvanta::testing

void* operator new(std::size_t size) {
    return orvanta::testing::allocate(size);
}

void* operator new[](std::size_t size) {
    return orvanta::testing::allocate(size);
}

// The nothrow forms too: every form that frees with the plain delete must allocate here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return orvanta::testing::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return orvanta::testing::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
