/*
 * Runs orvanta-drive as a child whose standard input and output are two pipes. A step is written
 * whole to the first pipe with a dump command at its end, and the answer is gathered from the
 * second until a line is complete. Closing the input pipe is what ends the child, so the
 * destructor closes before it waits.
 */
#include "DriveProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace orvanta::testing {
namespace {

constexpr int answerTimeoutMs = 60'000;

void closeIfOpen(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

}  // namespace

DriveProcess::DriveProcess(const std::filesystem::path& directory) {
    int input[2];
    int output[2];
    if (pipe(input) != 0) {
        throw std::runtime_error("no pipe for orvanta-drive");
    }
    if (pipe(output) != 0) {
        close(input[0]);
        close(input[1]);
        throw std::runtime_error("no pipe for orvanta-drive");
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        // The child must drop its own copy of the input's write end, or it would never see end of
        // file once the parent closes toDrive_.
        for (int fd : {input[0], input[1], output[0], output[1]}) {
            close(fd);
        }
        if (chdir(directory.c_str()) == 0) {
            execl(ORVANTA_DRIVE_PATH, ORVANTA_DRIVE_PATH, static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    // If the parent kept output[1], the child's exit would never reach readLine as end of file.
    close(input[0]);
    close(output[1]);
    toDrive_ = input[1];
    fromDrive_ = output[0];
    // The destructor does not run for a constructor that throws, so the pipe ends are closed by
    // hand.
    if (pid_ < 0) {
        closeIfOpen(toDrive_);
        closeIfOpen(fromDrive_);
        throw std::runtime_error("cannot start orvanta-drive");
    }
}

DriveProcess::~DriveProcess() {
    closeIfOpen(toDrive_);  // the end of its scenario: it exits
    closeIfOpen(fromDrive_);
    if (pid_ > 0) {
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

std::string DriveProcess::stepAndDump(const std::string& lines) {
    const std::string sent = lines + "dump\n";
    std::size_t written = 0;
    while (written < sent.size()) {
        const ssize_t n = write(toDrive_, sent.data() + written, sent.size() - written);
        if (n <= 0) {
            throw std::runtime_error("orvanta-drive no longer reads its scenario");
        }
        written += static_cast<std::size_t>(n);
    }
    return readLine();
}

std::string DriveProcess::readLine() {
    for (std::size_t end = pending_.find('\n'); end == std::string::npos;
         end = pending_.find('\n')) {
        pollfd ready{fromDrive_, POLLIN, 0};
        if (poll(&ready, 1, answerTimeoutMs) <= 0) {
            throw std::runtime_error("orvanta-drive gave no dump");
        }
        char buffer[65536];
        const ssize_t n = read(fromDrive_, buffer, sizeof buffer);
        if (n <= 0) {
            throw std::runtime_error("orvanta-drive ended");
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t end = pending_.find('\n');
    std::string line = pending_.substr(0, end);
    // Bytes past the newline stay for the next call: from "a\nb" this call returns "a" and leaves
    // "b".
    pending_.erase(0, end + 1);
    return line;
}

}  // namespace orvanta::testing
