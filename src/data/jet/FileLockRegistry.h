// Keeps other programs out of a file while this process uses it, without keeping the
// process out of its own file. The file is locked both ways a program may lock it, with
// flock() and with an fcntl() record lock, and another program's lock of either kind keeps
// this one out. Such locks conflict between two descriptors of the same file even within
// one process, so the process holds one locked descriptor per file, shared by every
// connection and recordset that uses it, and gives the locks up when the last of them goes.
#pragma once

#include <sys/stat.h>

#include <memory>

#include "UniqueFd.h"

namespace orvanta::jet {

class LockedFile;

// One user's hold on a locked file; the lock lasts while any lease on the file lives.
class FileLease {
  public:
    explicit FileLease(std::shared_ptr<LockedFile> file) : file_(std::move(file)) {}
    // The locked descriptor, opened read-only.
    int fd() const;

  private:
    std::shared_ptr<LockedFile> file_;
};

class FileInUse : public std::exception {
  public:
    const char* what() const noexcept override { return "file locked by another process"; }
};

// A lease on the file that `fd` (described by `status`) refers to. An exclusive lease
// needs a file no other process locks in any way, and keeps out every other process that
// locks it but one taking an fcntl() read lock: a read-only descriptor holds no record
// lock stronger than that. A shared lease keeps out only those that want the file to
// themselves or to write it.
// When the process already holds the file, `fd` is closed and the held descriptor is
// shared. Throws FileInUse when another process holds a conflicting lock.
std::shared_ptr<FileLease> leaseFile(UniqueFd fd, const struct stat& status, bool exclusive);

}  // namespace orvanta::jet
