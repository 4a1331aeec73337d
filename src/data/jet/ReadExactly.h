// Reading a stretch of a file whole: a read may return less than asked, or be interrupted,
// and a file may end early, since another program may cut it while we read.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <span>

namespace orvanta::jet {

// Reads exactly `buffer.size()` bytes of `fd` from `offset`; false on a short file or an
// error.
bool readExactly(int fd, std::span<std::byte> buffer, off_t offset);

}  // namespace orvanta::jet
