/*
 * Runs a program to its end and returns its standard output, standard error and exit status. Two
 * pipes are made, the child is spawned with its streams on them, and the parent reads both until
 * they end before it waits for the child. That order matters: waiting first could hang on a child
 * blocked by a full pipe. Failures to set up or start the program are thrown, whereas a failing
 * program is reported through its exit code.
 */
#include "CommandRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace orvanta::testing {

namespace {

class Pipe {
  public:
    Pipe() {
        // Close-on-exec keeps the original pipe ends out of the child; the copies that dup2 makes
        // on 1 and 2 lack the flag and survive the exec.
        if (pipe2(ends_.data(), O_CLOEXEC) != 0) {
            throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        }
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    void closeRead() { closeEnd(0); }
    void closeWrite() { closeEnd(1); }

  private:
    // The -1 makes a second close do nothing, so the destructor cannot close a descriptor number
    // that has since been reused.
    void closeEnd(int which) {
        if (ends_[which] >= 0) {
            close(ends_[which]);
            ends_[which] = -1;
        }
    }
    std::array<int, 2> ends_{-1, -1};
};

class SpawnActions {
  public:
    SpawnActions(const Pipe& out, const Pipe& err) {
        posix_spawn_file_actions_init(&actions_);
        // A child that reads its standard input gets end of file at once instead of waiting on the
        // test's terminal.
        posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions_, out.writeEnd(), 1);
        posix_spawn_file_actions_adddup2(&actions_, err.writeEnd(), 2);
    }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    const posix_spawn_file_actions_t* get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

// Reads both streams together, so a child filling one pipe never blocks on it.
void drain(Pipe& out, Pipe& err, CommandResult& result) {
    std::array<pollfd, 2> fds{pollfd{out.readEnd(), POLLIN, 0}, pollfd{err.readEnd(), POLLIN, 0}};
    // In the same order as fds, since one index serves both arrays.
    std::array<std::string*, 2> sinks{&result.out, &result.err};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // poll skips negative descriptors, which is how a finished stream drops out. Any event
            // leads to a read, because a closed pipe may report POLLHUP without POLLIN.
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // End of file and read errors other than EINTR both finish the stream; the Pipe
                // still owns the descriptor and closes it.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

int waitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
        }
    }
    // A child ended by a signal gets 128 plus its number, as in shells: SIGKILL, 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

CommandResult runCommand(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        throw std::runtime_error("runCommand: no program named");
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        // The pointers borrow from argv, which outlives the spawn; the cast is there because
        // posix_spawnp takes char* without const.
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    Pipe out;
    Pipe err;
    pid_t child = 0;
    {
        SpawnActions actions(out, err);
        const int failed =
            posix_spawnp(&child, args[0], actions.get(), nullptr, args.data(), environ);
        // posix_spawnp returns the error number itself, so errno is not consulted.
        if (failed != 0) {
            throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(failed));
        }
    }
    // The parent must give up its write ends before draining, or the pipes would never reach end
    // of file.
    out.closeWrite();
    err.closeWrite();
    CommandResult result;
    drain(out, err, result);
    result.exitCode = waitFor(child);
    return result;
}

}  // namespace orvanta::testing
