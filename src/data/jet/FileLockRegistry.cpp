#include "FileLockRegistry.h"

#include <sys/file.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

namespace orvanta::jet {
namespace {

enum class LockOutcome { Locked, HeldElsewhere };

LockOutcome lock(int fd, int mode) {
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
        if (lock(fd(), LOCK_EX) == LockOutcome::HeldElsewhere) {
            lock(fd(), LOCK_SH);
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
        if (lock(fd.get(), exclusive ? LOCK_EX : LOCK_SH) == LockOutcome::HeldElsewhere) {
            throw FileInUse();
        }
        file = std::make_shared<LockedFile>(std::move(fd), exclusive);
        held.files[identity] = file;
    }
    return std::make_shared<FileLease>(std::move(file));
}

}  // namespace orvanta::jet
