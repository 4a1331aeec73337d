/*
 * Repeats pread, moving on by what each call returned, until the buffer is full.
 */
#include "ReadExactly.h"

#include <unistd.h>

#include <cerrno>

namespace orvanta::jet {

bool readExactly(int fd, std::span<std::byte> buffer, off_t offset) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got = pread(fd, buffer.data() + done, buffer.size() - done,
                                  offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ended early; bytes already read stay in the buffer, so callers must
        // discard it.
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace orvanta::jet
