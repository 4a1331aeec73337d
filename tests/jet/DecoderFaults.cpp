// Loaded into the decoding program (LD_PRELOAD) by the tests that need the system to fail
// it as it may on a machine short of memory or with limits of its own.
// ORVANTA_DECODER_FAULT says which failure:
//   "allocation N"        the Nth allocation the decoder makes (from 0) fails;
//   "ftruncate ERRNO", "pwritev ERRNO", "seals ERRNO"
//                         each sizing, write or sealing of an answer fails with ERRNO.
// The decoder's own malloc reaches the C library's allocator under its internal names,
// which this library takes over; the calls on the answer are taken over by their names.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

struct Fault {
    std::string_view call;
    long number = -1;  // the allocation that fails, or the error
};

Fault fault() {
    static const Fault parsed = [] {
        const char* text = std::getenv("ORVANTA_DECODER_FAULT");
        if (text == nullptr || std::strchr(text, ' ') == nullptr) {
            return Fault{};
        }
        const char* space = std::strchr(text, ' ');
        const std::string_view call(text, static_cast<std::size_t>(space - text));
        const std::string_view value(space + 1);
        const struct {
            std::string_view name;
            int error;
        } errors[] = {{"EFBIG", EFBIG}, {"EIO", EIO},       {"ENOSPC", ENOSPC},
                      {"EPERM", EPERM}, {"ENOMEM", ENOMEM}, {"EINVAL", EINVAL}};
        for (const auto& error : errors) {
            if (value == error.name) {
                return Fault{call, error.error};
            }
        }
        return Fault{call, std::strtol(space + 1, nullptr, 10)};
    }();
    return parsed;
}

// Whether `call` is to fail, with errno set as asked.
bool failsNow(std::string_view call) {
    const Fault asked = fault();
    if (asked.call != call) {
        return false;
    }
    errno = static_cast<int>(asked.number);
    return true;
}

std::atomic<long> allocations = 0;

bool allocationFails() {
    static const bool armed = fault().call == "allocation";
    return armed && allocations.fetch_add(1, std::memory_order_relaxed) == fault().number;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" void* __libc_malloc(std::size_t size) {
    static const auto real = next<void* (*)(std::size_t)>("__libc_malloc");
    return allocationFails() ? nullptr : real(size);
}

extern "C" void* __libc_calloc(std::size_t count, std::size_t size) {
    static const auto real = next<void* (*)(std::size_t, std::size_t)>("__libc_calloc");
    return allocationFails() ? nullptr : real(count, size);
}

extern "C" void* __libc_realloc(void* block, std::size_t size) {
    static const auto real = next<void* (*)(void*, std::size_t)>("__libc_realloc");
    return allocationFails() ? nullptr : real(block, size);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

extern "C" int ftruncate(int fd, off_t length) noexcept {
    return failsNow("ftruncate") ? -1 : static_cast<int>(syscall(SYS_ftruncate, fd, length));
}

// The C library's names for these parameters are reserved ones.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" ssize_t pwritev(int fd, const iovec* pieces, int count, off_t offset) {
    return failsNow("pwritev") ? -1 : syscall(SYS_pwritev, fd, pieces, count, offset, 0);
}

// The C library declares fcntl with reserved names for its parameters too.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int fcntl(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (command == F_ADD_SEALS && failsNow("seals")) {
        return -1;
    }
    return static_cast<int>(syscall(SYS_fcntl, fd, command, argument));
}
