/*
 * Shares one 64-bit counter through a memory file: create() makes the file and maps it, attach()
 * maps one from a descriptor it is given, and store() and load() work on the mapping. Without a
 * mapping, a store does nothing and a load gives 0. A move leaves the source without one, so each
 * mapping is released once.
 */
#include "DecoderProgress.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

namespace orvanta::jet {
namespace {

constexpr std::size_t kCounterBytes = sizeof(std::uint64_t);

std::uint64_t* mapCounter(int fd) {
    void* address = mmap(nullptr, kCounterBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return address == MAP_FAILED ? nullptr : static_cast<std::uint64_t*>(address);
}

}  // namespace

DecoderProgress DecoderProgress::create() {
    UniqueFd file(memfd_create("orvanta-progress", MFD_CLOEXEC));
    // Growing the empty file fills it with zeros, so the counter starts at 0.
    if (!file.valid() || ftruncate(file.get(), kCounterBytes) != 0) {
        throw std::system_error(errno, std::generic_category(), "progress counter");
    }
    std::uint64_t* counter = mapCounter(file.get());
    if (counter == nullptr) {
        throw std::system_error(errno, std::generic_category(), "progress counter");
    }
    return {std::move(file), counter};
}

DecoderProgress DecoderProgress::attach(int fd) {
    struct stat status {};
    // An empty file could be mapped all the same, but the first access to the counter would then
    // raise SIGBUS.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size < static_cast<off_t>(kCounterBytes)) {
        return {};
    }
    // The descriptor stays the caller's; the mapping outlasts its closing.
    return {UniqueFd(), mapCounter(fd)};
}

DecoderProgress::~DecoderProgress() {
    release();
}

DecoderProgress::DecoderProgress(DecoderProgress&& other) noexcept
    : file_(std::move(other.file_)), counter_(std::exchange(other.counter_, nullptr)) {}

DecoderProgress& DecoderProgress::operator=(DecoderProgress&& other) noexcept {
    if (this != &other) {
        // The mapping held so far must go first, or its address would be lost.
        release();
        file_ = std::move(other.file_);
        counter_ = std::exchange(other.counter_, nullptr);
    }
    return *this;
}

void DecoderProgress::release() {
    if (counter_ != nullptr) {
        munmap(counter_, kCounterBytes);
        counter_ = nullptr;
    }
}

void DecoderProgress::store(std::uint64_t value) {
    if (counter_ != nullptr) {
        // Atomic, so the other process reads a whole value; relaxed, so it says nothing about
        // other memory.
        std::atomic_ref<std::uint64_t>(*counter_).store(value, std::memory_order_relaxed);
    }
}

std::uint64_t DecoderProgress::load() const {
    return counter_ == nullptr
               ? 0
               : std::atomic_ref<std::uint64_t>(*counter_).load(std::memory_order_relaxed);
}

}  // namespace orvanta::jet
