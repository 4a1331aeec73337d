#include "ChildProcessRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "DecoderProtocol.h"
#include "UniqueFd.h"

namespace orvanta::jet {
namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void throwSystemError(int error, const char* what) {
    throw std::system_error(error, std::generic_category(), what);
}

// A copy of `fd` above the descriptors a child is given, so that setting those up cannot
// overwrite it.
UniqueFd highCopy(int fd) {
    UniqueFd copy(fcntl(fd, F_DUPFD_CLOEXEC, decoder::kFileDescriptor + 1));
    if (!copy.valid()) {
        throwSystemError(errno, "fcntl");
    }
    return copy;
}

class SpawnActions {
  public:
    SpawnActions(int answer, int file) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions_, answer, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions_, file, decoder::kFileDescriptor);
        posix_spawnattr_init(&attributes_);
        // Signals this program blocks or handles must not follow the child.
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signalNumber : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU}) {
            sigaddset(&defaults, signalNumber);
        }
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnActions() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

  private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

std::vector<char*> pointersTo(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (const std::string& string : strings) {
        pointers.push_back(const_cast<char*>(string.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// The only way this runner starts a process.
pid_t spawnChild(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, int answer, int file) {
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argvPointers = pointersTo(argv);
    std::vector<char*> environmentPointers = pointersTo(environment);
    const SpawnActions spawn(answer, file);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), spawn.actions(), spawn.attributes(),
                                  argvPointers.data(), environmentPointers.data());
    if (error != 0) {
        throwSystemError(error, "posix_spawn");
    }
    return pid;
}

// The child until it is reaped; killed if it is still running when this goes.
class ChildProcess {
  public:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    ~ChildProcess() {
        if (!reaped_) {
            kill(pid_, SIGKILL);
            while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The child's wait status once it ends before `deadline`, or nothing. A program that
    // lets the system reap its children leaves no status: that reads as a clean exit, and
    // the answer's own checks decide.
    std::optional<int> statusBy(Clock::time_point deadline) {
        for (;;) {
            int status = 0;
            const pid_t result = waitpid(pid_, &status, WNOHANG);
            if (result == pid_ || (result < 0 && errno == ECHILD)) {
                reaped_ = true;
                return result == pid_ ? status : 0;
            }
            if ((result < 0 && errno != EINTR) || Clock::now() >= deadline) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

  private:
    pid_t pid_;
    bool reaped_ = false;
};

constexpr int kPipeSize = 1 << 20;

// The output of one child as it arrives.
struct Collected {
    int fd;
    std::string bytes;
    bool complete = false;  // the child closed the pipe
    bool refused = false;   // too much, or the pipe failed
};

// Reads whatever `fd` holds now into `into`.
void readAvailable(Collected& into, std::vector<char>& chunk, std::size_t cap) {
    const ssize_t received = read(into.fd, chunk.data(), chunk.size());
    if (received == 0) {
        into.complete = true;
    } else if (received < 0) {
        into.refused = errno != EINTR && errno != EAGAIN;
    } else if (into.bytes.size() + static_cast<std::size_t>(received) > cap) {
        into.refused = true;
    } else {
        into.bytes.append(chunk.data(), static_cast<std::size_t>(received));
    }
}

bool pending(const Collected& output) {
    return !output.complete && !output.refused;
}

// Everything each child writes until it closes its pipe, read as it comes from all of
// them at once; an output stays incomplete if that takes past `deadline`, and is refused
// when it grows beyond `cap` bytes.
void collectOutputs(std::vector<Collected>& outputs, Clock::time_point deadline, std::size_t cap) {
    std::vector<char> chunk(kPipeSize);
    std::vector<pollfd> waiting;
    std::vector<Collected*> owners;
    for (;;) {
        waiting.clear();
        owners.clear();
        for (Collected& output : outputs) {
            if (pending(output)) {
                waiting.push_back({output.fd, POLLIN, 0});
                owners.push_back(&output);
            }
        }
        const auto remaining =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (waiting.empty() || remaining <= 0) {
            return;
        }
        const int ready = poll(waiting.data(), waiting.size(),
                               static_cast<int>(std::min<long long>(remaining, 1000)));
        if (ready < 0 && errno != EINTR) {
            return;
        }
        for (std::size_t i = 0; ready > 0 && i < waiting.size(); ++i) {
            if (waiting[i].revents != 0) {
                readAvailable(*owners[i], chunk, cap);
            }
        }
    }
}

ChildOutcome::Kind kindOfExit(int status) {
    if (WIFSIGNALED(status)) {
        // The CPU limit stops a loop the deadline did not: a hang like any other.
        return WTERMSIG(status) == SIGXCPU ? ChildOutcome::Kind::TimedOut
                                           : ChildOutcome::Kind::Failed;
    }
    switch (WIFEXITED(status) ? WEXITSTATUS(status) : -1) {
        case 0:
            return ChildOutcome::Kind::Answered;
        case decoder::kOutOfMemory:
            return ChildOutcome::Kind::OutOfMemory;
        case decoder::kReadFailed:
            return ChildOutcome::Kind::ReadFailed;
        default:
            return ChildOutcome::Kind::Failed;
    }
}

ChildOutcome outcomeOf(Collected& output, ChildProcess& child, Clock::time_point exitDeadline) {
    if (output.refused) {
        return {ChildOutcome::Kind::Failed, {}};
    }
    if (!output.complete) {
        return {ChildOutcome::Kind::TimedOut, {}};
    }
    const std::optional<int> status = child.statusBy(exitDeadline);
    if (!status) {
        return {ChildOutcome::Kind::TimedOut, {}};
    }
    const ChildOutcome::Kind kind = kindOfExit(*status);
    return {kind, kind == ChildOutcome::Kind::Answered ? std::move(output.bytes) : std::string()};
}

}  // namespace

std::vector<ChildOutcome> runChildren(const std::string& program,
                                      std::span<const std::vector<std::string>> arguments,
                                      const std::vector<std::string>& environment, int file,
                                      const ChildBudget& budget) {
    const Clock::time_point deadline = Clock::now() + budget.timeLimit;
    const UniqueFd fileCopy = highCopy(file);
    std::vector<UniqueFd> readEnds;
    std::vector<std::unique_ptr<ChildProcess>> children;
    for (const std::vector<std::string>& childArguments : arguments) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            throwSystemError(errno, "pipe2");
        }
        readEnds.emplace_back(ends[0]);
        // The low descriptor goes once copied, or if the copy fails.
        const UniqueFd writeEnd = highCopy(UniqueFd(ends[1]).get());
        // A result of megabytes passes through the default pipe in many small rounds, each
        // a switch between the processes; a larger pipe only saves rounds, so a refusal
        // is fine.
        (void)fcntl(writeEnd.get(), F_SETPIPE_SZ, kPipeSize);
        children.push_back(std::make_unique<ChildProcess>(
            spawnChild(program, childArguments, environment, writeEnd.get(), fileCopy.get())));
    }
    std::vector<Collected> outputs;
    outputs.reserve(readEnds.size());
    for (const UniqueFd& readEnd : readEnds) {
        outputs.push_back({readEnd.get(), {}});
    }
    collectOutputs(outputs, deadline, budget.largestAnswer);
    // A child closes its pipe as it exits; a moment's grace lets a child that sent
    // everything just before the deadline be reaped.
    const auto exitDeadline = std::max(deadline, Clock::now() + std::chrono::milliseconds(200));
    std::vector<ChildOutcome> outcomes;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        readEnds[i].reset();  // a child still writing ends with SIGPIPE
        outcomes.push_back(outcomeOf(outputs[i], *children[i], exitDeadline));
    }
    return outcomes;
}

}  // namespace orvanta::jet
