#include "FileLockRegistry.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

namespace orvanta::jet {
namespace {

enum class LockOutcome { Locked, HeldElsewhere };

LockOutcome flockFile(int fd, int mode) {
    for (;;) {
        if (flock(fd, mode | LOCK_NB) == 0) {
            return LockOutcome::Locked;
        }
        if (errno == EWOULDBLOCK) {
            return LockOutcome::HeldElsewhere;
        }
        if (errno != EINTR) {
            // A file system without locks (some network mounts): reading it is still right.
            return LockOutcome::Locked;
        }
    }
}

struct flock wholeFile(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;  // from the start to the end, however the file grows
    return range;
}

// Programs that lock with fcntl(), traditional record locks (lockf) or open-file-description
// ones, never see a flock() and the other way round: the process holds one of each kind.
// A read lock is what a read-only descriptor can hold; another process's write lock refuses
// it, which keeps the file from a writer.
LockOutcome takeRecordReadLock(int fd) {
    struct flock range = wholeFile(F_RDLCK);
    for (;;) {
        if (fcntl(fd, F_OFD_SETLK, &range) == 0) {
            return LockOutcome::Locked;
        }
        if (errno == EAGAIN || errno == EACCES) {
            return LockOutcome::HeldElsewhere;
        }
        if (errno != EINTR) {
            return LockOutcome::Locked;  // no record locks here, as with flock() above
        }
    }
}

// Whether another process holds a record lock of either kind on any part of the file:
// only a file no other program reads or writes may be used exclusively. The descriptor's
// own lock conflicts with nothing it asks.
bool recordLockedElsewhere(int fd) {
    struct flock range = wholeFile(F_WRLCK);
    return fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

// The locks of this process's first lease on the file `fd` holds.
LockOutcome lockFile(int fd, bool exclusive) {
    if (flockFile(fd, exclusive ? LOCK_EX : LOCK_SH) == LockOutcome::HeldElsewhere ||
        takeRecordReadLock(fd) == LockOutcome::HeldElsewhere ||
        (exclusive && recordLockedElsewhere(fd))) {
        return LockOutcome::HeldElsewhere;  // the caller closes `fd`, and its locks go
    }
    return LockOutcome::Locked;
}

}  // namespace

class LockedFile {
  public:
    LockedFile(UniqueFd fd, bool exclusive) : fd_(std::move(fd)), exclusive_(exclusive) {}

    int fd() const { return fd_.get(); }

    void requireExclusive() {
        if (exclusive_) {
            return;
        }
        // flock() converts a lock by dropping it first; a failed upgrade takes the
        // shared lock back.
        if (flockFile(fd(), LOCK_EX) == LockOutcome::HeldElsewhere || recordLockedElsewhere(fd())) {
            flockFile(fd(), LOCK_SH);
            throw FileInUse();
        }
        exclusive_ = true;
    }

  private:
    UniqueFd fd_;  // closing it releases the lock
    bool exclusive_;
};

int FileLease::fd() const {
    return file_->fd();
}

namespace {

using FileIdentity = std::pair<dev_t, ino_t>;
using HeldFiles = std::map<FileIdentity, std::weak_ptr<LockedFile>>;

struct Registry {
    std::mutex mutex;
    HeldFiles files;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// Files whose last lease has gone: their descriptors, and so their locks, are gone too.
void forgetReleasedFiles(HeldFiles& files) {
    std::erase_if(files, [](const auto& entry) { return entry.second.expired(); });
}

}  // namespace

std::shared_ptr<FileLease> leaseFile(UniqueFd fd, const struct stat& status, bool exclusive) {
    const FileIdentity identity{status.st_dev, status.st_ino};
    // Declared before the guard: should another thread drop the last other lease
    // meanwhile, this last reference closes the file after the mutex is released.
    std::shared_ptr<LockedFile> file;
    Registry& held = registry();
    const std::lock_guard guard(held.mutex);
    forgetReleasedFiles(held.files);
    file = held.files[identity].lock();
    if (file) {
        if (exclusive) {
            file->requireExclusive();
        }
    } else {
        if (lockFile(fd.get(), exclusive) == LockOutcome::HeldElsewhere) {
            throw FileInUse();
        }
        file = std::make_shared<LockedFile>(std::move(fd), exclusive);
        held.files[identity] = file;
    }
    return std::make_shared<FileLease>(std::move(file));
}

}  // namespace orvanta::jet
