/*
 * Opens a path read-only and turns system errors and wrong kinds of file into EngineErrors that
 * name it. The checks of openDatabaseFile() look at the open descriptor, not at the path again, so
 * they hold for the very file it returns. requireJetHeader() then reads the first bytes through
 * such a descriptor and turns the verdict on them into a message.
 */
#include "JetFileAccess.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <span>
#include <vector>

#include "JetHeaderCheck.h"
#include "JetMessages.h"
#include "ReadExactly.h"
#include "data/EngineError.h"

namespace orvanta::jet {
namespace {

// ENOTDIR counts as missing too: a part of the path that should be a folder is something else, so
// no such file can exist.
[[noreturn]] void throwOpenFailure(int error, const std::string& fileName) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            throw FileMissing(messages::fileMissing(fileName));
        case EACCES:
        case EPERM:
            throw EngineError(messages::noPermission(fileName));
        default:
            throw EngineError(messages::cannotOpen(fileName));
    }
}

// O_NONBLOCK keeps a FIFO in the file's place from blocking the open.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

}  // namespace

UniqueFd openReadOnly(const std::string& fileName) {
    const int fd = open(fileName.c_str(), kOpenFlags | O_NOATIME);
    // O_NOATIME is for the file's owner only.
    return UniqueFd(fd < 0 && errno == EPERM ? open(fileName.c_str(), kOpenFlags) : fd);
}

UniqueFd openDatabaseFile(const std::string& fileName) {
    UniqueFd fd = openReadOnly(fileName);
    // errno is read at once, before another call can replace it.
    if (!fd.valid()) {
        throwOpenFailure(errno, fileName);
    }
    const struct stat status = fileStatus(fd.get(), fileName);
    if (S_ISDIR(status.st_mode)) {
        throw EngineError(messages::isFolder(fileName));
    }
    // A FIFO or a device may open without trouble and is turned away here, before anything reads
    // from it.
    if (!S_ISREG(status.st_mode)) {
        throw EngineError(messages::notADatabase(fileName));
    }
    return fd;
}

struct stat fileStatus(int fd, const std::string& fileName) {
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        throw EngineError(messages::cannotRead(fileName));
    }
    return status;
}

void requireJetHeader(int fd, const struct stat& status, const std::string& fileName) {
    // A shorter file is read whole: one of 10 bytes gives a 10-byte buffer, which checkJetHeader()
    // calls NotADatabase because it wants 24 (0x18).
    std::vector<std::byte> header(
        std::min<std::size_t>(kHeaderCheckBytes, static_cast<std::size_t>(status.st_size)));
    if (!readExactly(fd, header, 0)) {
        throw EngineError(messages::cannotRead(fileName));
    }
    switch (checkJetHeader(header, static_cast<std::uint64_t>(status.st_size))) {
        case HeaderVerdict::Empty:
            throw EngineError(messages::emptyFile(fileName));
        case HeaderVerdict::NotADatabase:
            throw EngineError(messages::notADatabase(fileName));
        case HeaderVerdict::Damaged:
            throw EngineError(messages::damaged(fileName));
        case HeaderVerdict::UnsupportedFormat:
            throw EngineError(messages::unsupportedFormat(fileName));
        case HeaderVerdict::Plausible:
            break;
    }
}

}  // namespace orvanta::jet
