#include "SealedAnswer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace orvanta::jet {
namespace {

// Once these hold, the bytes stay as they are, whoever else holds the file.
constexpr int kRequiredSeals = F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW;

// Writes pieces into a file, many to a system call: written, rather than copied into a
// mapping, the bytes cost neither page faults nor the unmapping. Large lasting pieces are
// written from where they lie; the others are gathered in a buffer of its own first.
class GatheredWriter {
  public:
    GatheredWriter(int fd, PieceWriter write) : fd_(fd), write_(write) {
        copied_.reserve(kCopiedBytes);
    }

    void put(std::span<const char> piece, bool lasting) {
        if (lasting && piece.size() >= kCopiedBelow) {
            add(piece.data(), piece.size());
            return;
        }
        while (!piece.empty() && !failed_) {
            if (copied_.size() == kCopiedBytes) {
                flush();
            }
            const std::size_t part = std::min(piece.size(), kCopiedBytes - copied_.size());
            copy(piece.first(part));
            piece = piece.subspan(part);
        }
    }
    // The bytes written, or none when a write failed.
    std::size_t finish() {
        flush();
        return failed_ ? 0 : static_cast<std::size_t>(offset_);
    }
    // The error of the write that failed; 0 when none did, or one wrote nothing.
    int error() const { return error_; }

  private:
    static constexpr std::size_t kCopiedBytes = std::size_t{64} * 1024;
    static constexpr std::size_t kCopiedBelow = 1024;
    static constexpr std::size_t kMaxPieces = 512;  // well under IOV_MAX

    // The buffer was reserved whole: what it holds stays where it is until the flush.
    void copy(std::span<const char> part) {
        char* at = copied_.data() + copied_.size();
        copied_.insert(copied_.end(), part.begin(), part.end());
        iovec* last = pieces_.empty() ? nullptr : &pieces_.back();
        if (last != nullptr && static_cast<char*>(last->iov_base) + last->iov_len == at) {
            last->iov_len += part.size();
        } else {
            add(at, part.size());
        }
    }
    void add(const char* bytes, std::size_t length) {
        if (length == 0 || failed_) {
            return;
        }
        pieces_.push_back({const_cast<char*>(bytes), length});
        if (pieces_.size() == kMaxPieces) {
            flush();
        }
    }
    void flush() {
        std::size_t first = 0;
        while (!failed_ && first < pieces_.size()) {
            const ssize_t written = write_(fd_, pieces_.data() + first,
                                           static_cast<int>(pieces_.size() - first), offset_);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                failed_ = true;
                error_ = written < 0 ? errno : 0;
                continue;
            }
            offset_ += written;
            first = skipWritten(first, static_cast<std::size_t>(written));
        }
        pieces_.clear();
        copied_.clear();
    }
    // The first piece not yet written whole, after `written` more bytes from `first`; a
    // piece written in part is left with the rest.
    std::size_t skipWritten(std::size_t first, std::size_t written) {
        while (written > 0 && written >= pieces_[first].iov_len) {
            written -= pieces_[first++].iov_len;
        }
        if (written > 0) {
            pieces_[first].iov_base = static_cast<char*>(pieces_[first].iov_base) + written;
            pieces_[first].iov_len -= written;
        }
        return first;
    }

    int fd_;
    PieceWriter write_;
    off_t offset_ = 0;
    bool failed_ = false;
    int error_ = 0;
    std::vector<iovec> pieces_;
    std::vector<char> copied_;
};

// What an error of a call on the answer file says: memory (or the memory files' room)
// ran out, or the system would not do it; never anything about the answer.
SealOutcome refusal(int error) {
    return error == ENOMEM || error == ENOSPC ? SealOutcome::OutOfMemory : SealOutcome::Refused;
}

}  // namespace

UniqueFd createAnswerFile() {
    UniqueFd file(memfd_create("orvanta-answer", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!file.valid()) {
        throw std::system_error(errno, std::generic_category(), "memfd_create");
    }
    return file;
}

SealOutcome sealAnswer(int fd, std::size_t size,
                       const std::function<void(const AnswerPieces&)>& produce, PieceWriter write) {
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
        return refusal(errno);
    }
    GatheredWriter writer(fd, write);
    produce([&](std::span<const char> piece, bool lasting) { writer.put(piece, lasting); });
    const std::size_t written = writer.finish();
    if (writer.error() != 0) {
        return refusal(writer.error());
    }
    if (written != size) {
        return SealOutcome::Failed;
    }
    return fcntl(fd, F_ADD_SEALS, kRequiredSeals | F_SEAL_SEAL) == 0 ? SealOutcome::Sealed
                                                                     : refusal(errno);
}

SealOutcome sealAnswer(int fd, std::string_view bytes) {
    return sealAnswer(fd, bytes.size(), [&](const AnswerPieces& put) { put(bytes, true); });
}

MappedAnswer SealedAnswer::map(int fd, std::size_t largest) {
    const int seals = fcntl(fd, F_GET_SEALS);
    struct stat status {};
    if (seals < 0 || fstat(fd, &status) != 0) {
        return {refusal(errno), {}};
    }
    if ((seals & kRequiredSeals) != kRequiredSeals || status.st_size < 0 ||
        static_cast<std::uint64_t>(status.st_size) > largest) {
        return {SealOutcome::Failed, {}};
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size == 0) {
        return {SealOutcome::Sealed, {}};
    }
    // Populated at once: the whole answer is checked before it is used.
    void* address = mmap(nullptr, size, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (address == MAP_FAILED) {
        return {refusal(errno), {}};
    }
    return {SealOutcome::Sealed, SealedAnswer(address, size)};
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
