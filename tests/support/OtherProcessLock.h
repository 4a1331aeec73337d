// Another process that locks a file, or looks at the locks on it, as other programs do:
// with flock(), with a traditional fcntl() record lock (as lockf() takes), or with an
// open-file-description lock. It is a process of its own because record locks belong to a
// process: one this process held would end at its first close of any descriptor of the file.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace orvanta::testing {

enum class LockKind { Flock, RecordRead, RecordWrite, OpenFileRead, OpenFileWrite };

// "flock", "record read", ...: for the name of a test case.
std::string nameOf(LockKind kind);

// Holds the file locked from its construction until release() or its destruction.
class OtherProcessLock {
  public:
    OtherProcessLock(const std::filesystem::path& file, LockKind kind);
    ~OtherProcessLock() { release(); }
    OtherProcessLock(const OtherProcessLock&) = delete;
    OtherProcessLock& operator=(const OtherProcessLock&) = delete;

    bool locked() const { return locked_; }
    void release();

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

// What another process asking fcntl() `command` (F_GETLK or F_OFD_GETLK) for a write lock
// on the whole file is told stands in its way: F_UNLCK, F_RDLCK or F_WRLCK; -1 when it
// could not ask.
int recordLockSeenByAnotherProcess(const std::filesystem::path& file, int command);

}  // namespace orvanta::testing
