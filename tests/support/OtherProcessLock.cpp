/*
 * Forks a child that takes or queries a lock on a file and answers the parent with one byte
 * through a pipe. A child that holds a lock then waits on a second pipe until the parent closes
 * its end, and its exit drops the lock. A child that only asks exits as soon as it has answered.
 */
#include "OtherProcessLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace orvanta::testing {
namespace {

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe makePipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
    }
    return {ends[0], ends[1]};
}

// The empty braces leave l_start and l_len at 0, and a length of 0 reaches to the end of the file
// however far it grows. They also leave l_pid at 0, which the open-file-description commands
// demand.
struct flock wholeFile(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    return range;
}

// In the child of a process that may run threads: system calls only.
bool takeLock(const char* file, LockKind kind) {
    const bool writes = kind == LockKind::RecordWrite || kind == LockKind::OpenFileWrite;
    // fcntl() grants a write lock only on a descriptor open for writing. The descriptor stays open
    // on success, since closing it would drop the lock.
    const int fd = open(file, writes ? O_RDWR : O_RDONLY);
    if (fd < 0) {
        return false;
    }
    struct flock range = wholeFile(writes ? F_WRLCK : F_RDLCK);
    switch (kind) {
        case LockKind::Flock:
            return flock(fd, LOCK_EX | LOCK_NB) == 0;
        case LockKind::RecordRead:
        case LockKind::RecordWrite:
            return fcntl(fd, F_SETLK, &range) == 0;
        case LockKind::OpenFileRead:
        case LockKind::OpenFileWrite:
            return fcntl(fd, F_OFD_SETLK, &range) == 0;
    }
    return false;
}

// End of file gives -1 just as an error does, so a child that dies without answering counts as a
// failure.
int readByte(int fd) {
    unsigned char byte = 0;
    return read(fd, &byte, 1) == 1 ? byte : -1;
}

}  // namespace

std::string nameOf(LockKind kind) {
    switch (kind) {
        case LockKind::Flock:
            return "flock";
        case LockKind::RecordRead:
            return "record read";
        case LockKind::RecordWrite:
            return "record write";
        case LockKind::OpenFileRead:
            return "open-file read";
        case LockKind::OpenFileWrite:
            return "open-file write";
    }
    return "?";
}

OtherProcessLock::OtherProcessLock(const std::filesystem::path& file, LockKind kind) {
    const Pipe locked = makePipe();
    const Pipe release = makePipe();
    pid_ = fork();
    if (pid_ == 0) {
        close(locked.read);
        // While the child kept its own copy of this end, its read below could never see end of
        // file.
        close(release.write);
        const char ready = takeLock(file.c_str(), kind) ? '1' : '0';
        (void)!write(locked.write, &ready, 1);
        readByte(release.read);  // until the parent closes its end
        // _exit() skips the exit handlers and stream buffers copied from the test process, which
        // would otherwise run or print twice.
        _exit(0);
    }
    close(locked.write);
    close(release.read);
    release_ = release.write;
    locked_ = pid_ > 0 && readByte(locked.read) == '1';
    close(locked.read);
}

void OtherProcessLock::release() {
    // Setting release_ to -1 makes a second call, such as the destructor's, do nothing. Waiting
    // for the child means that it has exited, and its lock with it, before this returns.
    if (release_ >= 0) {
        close(release_);
        release_ = -1;
        if (pid_ > 0) {
            waitpid(pid_, nullptr, 0);
        }
    }
}

int recordLockSeenByAnotherProcess(const std::filesystem::path& file, int command) {
    const Pipe answer = makePipe();
    const pid_t pid = fork();
    if (pid == 0) {
        close(answer.read);
        // Asking needs no write access, only taking a write lock does.
        const int fd = open(file.c_str(), O_RDONLY);
        struct flock range = wholeFile(F_WRLCK);
        // When nothing stands in the way, fcntl() overwrites l_type with F_UNLCK.
        const bool asked = fd >= 0 && fcntl(fd, command, &range) == 0;
        const auto seen = static_cast<unsigned char>(asked ? range.l_type : 0xFF);
        (void)!write(answer.write, &seen, 1);
        _exit(0);
    }
    close(answer.write);
    const int seen = pid > 0 ? readByte(answer.read) : -1;
    close(answer.read);
    if (pid > 0) {
        waitpid(pid, nullptr, 0);
    }
    return seen == 0xFF ? -1 : seen;
}

}  // namespace orvanta::testing
