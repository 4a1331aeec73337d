// One version of a file's contents, told apart without reading them.
#pragma once

#include <sys/stat.h>

#include <cstdint>

namespace orvanta::jet {

// The change time also moves when a program restores the modification time after
// writing.
struct FileVersion {
    dev_t device;
    ino_t inode;
    off_t size;
    std::int64_t modifiedSeconds, modifiedNanoseconds;
    std::int64_t changedSeconds, changedNanoseconds;

    static FileVersion of(const struct stat& status);
    bool sameFile(const FileVersion& other) const {
        return device == other.device && inode == other.inode;
    }
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

}  // namespace orvanta::jet
