/*
 * Serves a file as read-only stdio streams backed by a cache of its pages. A read on a stream goes
 * through the stream's own position to copy(), which takes each page it crosses from page(), and
 * that reads a page from the descriptor only when it is not yet kept. Streams of one PagedFile
 * share its pages, byte count and failure flag, but not their positions.
 */
#include "PagedFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <span>

#include "DecoderProgress.h"
#include "ReadExactly.h"

namespace orvanta::jet {
namespace {

// One stream's position over the file.
struct StreamState {
    PagedFile* file;
    off64_t position = 0;
};

ssize_t readStream(void* cookie, char* into, size_t count) {
    auto* state = static_cast<StreamState*>(cookie);
    const ssize_t copied =
        state->file->copy(static_cast<std::uint64_t>(state->position), into, count);
    // At the end of the file (0) or after a failed read (-1) the position stays where it was.
    if (copied > 0) {
        state->position += copied;
    }
    return copied;
}

int seekStream(void* cookie, off64_t* offset, int whence) {
    auto* state = static_cast<StreamState*>(cookie);
    off64_t base = 0;
    if (whence == SEEK_CUR) {
        base = state->position;
    } else if (whence == SEEK_END) {
        base = static_cast<off64_t>(state->file->size());
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // Refuses a target before the start of the file. One past the end is accepted, and reads there
    // return 0.
    if (*offset < -base) {
        return -1;
    }
    state->position = base + *offset;
    *offset = state->position;
    return 0;
}

int closeStream(void* cookie) {
    delete static_cast<StreamState*>(cookie);
    return 0;
}

}  // namespace

PagedFile::PagedFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

PagedFile::~PagedFile() = default;

std::FILE* PagedFile::openStream() {
    auto state = std::make_unique<StreamState>(StreamState{this});
    const cookie_io_functions_t functions = {readStream, nullptr, seekStream, closeStream};
    std::FILE* stream = fopencookie(state.get(), "r", functions);
    if (stream == nullptr) {
        throw std::bad_alloc();
    }
    (void)state.release();  // the stream owns it now: closeStream deletes it
    return stream;
}

std::vector<std::byte> PagedFile::firstBytes(std::size_t count) {
    std::vector<std::byte> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(count, size_)));
    const ssize_t copied = copy(0, reinterpret_cast<char*>(bytes.data()), bytes.size());
    bytes.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
    return bytes;
}

// The index must lie below the end of the file, as the loop in copy() ensures; otherwise the
// subtraction from size_ would wrap around.
const PagedFile::Page* PagedFile::page(std::uint64_t index) {
    std::unique_ptr<Page>& kept = pages_[index];
    if (!kept) {
        auto fresh = std::make_unique<Page>();
        const std::uint64_t start = index * kPageBytes;
        const auto length =
            static_cast<std::size_t>(std::min<std::uint64_t>(kPageBytes, size_ - start));
        if (!readExactly(fd_, std::as_writable_bytes(std::span(fresh->data(), length)),
                         static_cast<off_t>(start))) {
            // Drops the empty slot made by the lookup above, so a later call tries the read again,
            // though readFailed_ stays set.
            pages_.erase(index);
            readFailed_ = true;
            return nullptr;
        }
        bytesRead_ += length;
        if (progress_ != nullptr) {
            progress_->store(bytesRead_);
        }
        kept = std::move(fresh);
    }
    return kept.get();
}

ssize_t PagedFile::copy(std::uint64_t offset, char* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count && offset + done < size_) {
        const std::uint64_t at = offset + done;
        const Page* source = page(at / kPageBytes);
        if (source == nullptr) {
            return -1;
        }
        const std::size_t within = at % kPageBytes;
        // With a size of 10000, 5000 bytes from offset 4000 come as 96 from page 0, 4096 from page
        // 1 and 808 from page 2.
        const std::size_t length =
            std::min<std::uint64_t>({count - done, kPageBytes - within, size_ - at});
        std::memcpy(into + done, source->data() + within, length);
        done += length;
    }
    return static_cast<ssize_t>(done);
}

}  // namespace orvanta::jet
