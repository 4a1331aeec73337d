#include "SealedAnswer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

namespace orvanta::jet {
namespace {

// Once these hold, the bytes stay as they are, whoever else holds the file.
constexpr int kRequiredSeals = F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW;

}  // namespace

UniqueFd createAnswerFile() {
    UniqueFd file(memfd_create("orvanta-answer", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!file.valid()) {
        throw std::system_error(errno, std::generic_category(), "memfd_create");
    }
    return file;
}

SealOutcome sealAnswer(int fd, std::size_t size, const std::function<void(std::span<char>)>& fill) {
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
        return SealOutcome::Failed;
    }
    if (size != 0) {
        // Populated at once: one call gives every page, rather than a fault each.
        void* address =
            mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
        if (address == MAP_FAILED) {
            return errno == ENOMEM ? SealOutcome::OutOfMemory : SealOutcome::Failed;
        }
        fill(std::span(static_cast<char*>(address), size));
        // The write seal waits for no writable mapping to be left.
        munmap(address, size);
    }
    return fcntl(fd, F_ADD_SEALS, kRequiredSeals | F_SEAL_SEAL) == 0 ? SealOutcome::Sealed
                                                                     : SealOutcome::Failed;
}

SealOutcome sealAnswer(int fd, std::string_view bytes) {
    return sealAnswer(fd, bytes.size(), [&](std::span<char> out) {
        std::memcpy(out.data(), bytes.data(), bytes.size());
    });
}

std::optional<SealedAnswer> SealedAnswer::map(int fd, std::size_t largest) {
    const int seals = fcntl(fd, F_GET_SEALS);
    struct stat status {};
    if (seals < 0 || (seals & kRequiredSeals) != kRequiredSeals || fstat(fd, &status) != 0 ||
        status.st_size < 0 || static_cast<std::uint64_t>(status.st_size) > largest) {
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size == 0) {
        return SealedAnswer();
    }
    // Populated at once: the whole answer is checked before it is used.
    void* address = mmap(nullptr, size, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (address == MAP_FAILED) {
        return std::nullopt;
    }
    return SealedAnswer(address, size);
}

SealedAnswer::~SealedAnswer() {
    release();
}

SealedAnswer::SealedAnswer(SealedAnswer&& other) noexcept
    : address_(std::exchange(other.address_, nullptr)), size_(std::exchange(other.size_, 0)) {}

SealedAnswer& SealedAnswer::operator=(SealedAnswer&& other) noexcept {
    if (this != &other) {
        release();
        address_ = std::exchange(other.address_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void SealedAnswer::release() {
    if (address_ != nullptr) {
        munmap(address_, size_);
        address_ = nullptr;
    }
}

}  // namespace orvanta::jet
