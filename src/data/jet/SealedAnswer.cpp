#include "SealedAnswer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

namespace orvanta::jet {
namespace {

// Once these hold, the bytes stay as they are, whoever else holds the file.
constexpr int kRequiredSeals = F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW;

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

UniqueFd createAnswerFile() {
    UniqueFd file(memfd_create("orvanta-answer", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!file.valid()) {
        throw std::system_error(errno, std::generic_category(), "memfd_create");
    }
    return file;
}

bool sealAnswer(int fd, std::string_view bytes) {
    return writeAll(fd, bytes) && fcntl(fd, F_ADD_SEALS, kRequiredSeals | F_SEAL_SEAL) == 0;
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
    void* address = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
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
