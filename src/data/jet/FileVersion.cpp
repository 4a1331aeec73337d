/*
 * Fills a FileVersion from a stat result, in the order its members are declared, nanoseconds
 * included.
 */
#include "FileVersion.h"

namespace orvanta::jet {

FileVersion FileVersion::of(const struct stat& status) {
    return {status.st_dev,         status.st_ino,          status.st_size,
            status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_ctim.tv_sec,
            status.st_ctim.tv_nsec};
}

}  // namespace orvanta::jet
