// The decoding program's malloc, calloc and realloc: the C library's own, except that an
// allocation the system cannot meet ends the decoder with the status that says it ran out
// of memory. Without them glib aborts on such a failure and libmdb crashes on some, and
// the program would take either for damage of the file. A request larger than the hard
// limit on the address space, which no amount of free memory could meet, comes from a
// length a damaged file gave: it fails as it always would.
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>

#include "data/jet/DecoderProtocol.h"

// The C library's allocator under its own names, which stay when malloc is replaced.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace {

bool exceedsTheAddressSpace(std::size_t size) {
    rlimit limit{};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_max != RLIM_INFINITY &&
           size >= limit.rlim_max;
}

void* met(void* block, std::size_t size) {
    if (block == nullptr && size != 0 && !exceedsTheAddressSpace(size)) {
        _exit(orvanta::jet::decoder::kOutOfMemory);
    }
    return block;
}

}  // namespace

extern "C" void* malloc(std::size_t size) noexcept {
    return met(__libc_malloc(size), size);
}

// The C library's names for these parameters are reserved ones.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        return nullptr;
    }
    return met(__libc_calloc(count, size), bytes);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" void* realloc(void* block, std::size_t size) noexcept {
    return met(__libc_realloc(block, size), size);
}
