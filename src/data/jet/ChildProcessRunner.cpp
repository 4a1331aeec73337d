#include "ChildProcessRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "UniqueFd.h"

namespace orvanta::jet {
namespace {

using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

constexpr int kWorkFailed = 3;
constexpr int kSendFailed = 4;

struct ChildLimits {
    rlim_t addressSpace;  // 0: none
    rlim_t cpuSeconds;
};

// The child starts with the parent's whole address space, so its cap is what the parent
// maps already plus the work's allowance.
rlim_t addressSpaceCap(std::size_t extraMemory) {
    if (!childMemoryIsCapped()) {
        return 0;
    }
    unsigned long long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "re");
    if (statm == nullptr) {
        return 0;
    }
    const bool read = std::fscanf(statm, "%llu", &pages) == 1;
    std::fclose(statm);
    if (!read) {
        return 0;
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + extraMemory;
}

ChildLimits limitsFor(const ChildBudget& budget) {
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(budget.timeLimit).count();
    return {addressSpaceCap(budget.extraMemory), static_cast<rlim_t>(seconds) + 1};
}

void setLimit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    setrlimit(resource, &limit);
}

void prepareChild(const ChildLimits& limits) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull >= 0) {
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    // A crash must end the child, not run a handler the program installed.
    for (const int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE}) {
        signal(signalNumber, SIG_DFL);
    }
    setLimit(RLIMIT_CORE, 0);
    setLimit(RLIMIT_CPU, limits.cpuSeconds);  // in case the parent dies and cannot stop a loop
    if (limits.addressSpace != 0) {
        setLimit(RLIMIT_AS, limits.addressSpace);
    }
}

bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Never returns; _exit skips the parent's atexit handlers and static destructors.
[[noreturn]] void runChild(const std::function<std::string()>& work, int outFd,
                           const ChildLimits& limits) {
    prepareChild(limits);
    std::string result;
    try {
        result = work();
    } catch (...) {
        _exit(kWorkFailed);
    }
    _exit(sendAll(outFd, result) ? 0 : kSendFailed);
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

    // True when the child exits with status 0 before `deadline`. A program that lets
    // the system reap its children leaves no status; the result's own checks decide then.
    bool exitsCleanlyBy(Clock::time_point deadline) {
        for (;;) {
            int status = 0;
            const pid_t result = waitpid(pid_, &status, WNOHANG);
            if (result == pid_) {
                reaped_ = true;
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            if (result < 0 && errno == ECHILD) {
                reaped_ = true;
                return true;
            }
            if ((result < 0 && errno != EINTR) || Clock::now() >= deadline) {
                return false;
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

// Serialises the children, so that no child inherits the pipe of another and keeps it
// open past its sibling's end.
std::mutex& childMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

bool childMemoryIsCapped() {
    return !kUnderAddressSanitizer;
}

std::vector<std::optional<std::string>> runInChildren(
    std::span<const std::function<std::string()>> works, const ChildBudget& budget,
    const std::function<void()>& started) {
    const std::lock_guard lock(childMutex());
    const ChildLimits limits = limitsFor(budget);
    const Clock::time_point deadline = Clock::now() + budget.timeLimit;
    std::vector<UniqueFd> readEnds;
    std::vector<std::unique_ptr<ChildProcess>> children;
    for (const std::function<std::string()>& work : works) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            throw std::system_error(errno, std::generic_category(), "pipe2");
        }
        readEnds.emplace_back(ends[0]);
        UniqueFd writeEnd(ends[1]);
        // A result of megabytes passes through the default pipe in many small rounds, each
        // a switch between the processes; a larger pipe only saves rounds, so a refusal
        // is fine.
        (void)fcntl(writeEnd.get(), F_SETPIPE_SZ, kPipeSize);
        const pid_t pid = fork();
        if (pid < 0) {
            throw std::system_error(errno, std::generic_category(), "fork");
        }
        if (pid == 0) {
            runChild(work, writeEnd.get(), limits);
        }
        // Closed before the next fork, so that no sibling holds this child's pipe open
        // past its end; the siblings inherit only read ends, which they never use.
        writeEnd.reset();
        children.push_back(std::make_unique<ChildProcess>(pid));
    }
    if (started) {
        started();
    }
    std::vector<Collected> outputs;
    for (const UniqueFd& readEnd : readEnds) {
        outputs.push_back({readEnd.get(), {}});
    }
    collectOutputs(outputs, deadline, budget.largestResult);
    // A child closes its pipe as it exits; a moment's grace lets a child that sent
    // everything just before the deadline be reaped.
    const auto exitDeadline = std::max(deadline, Clock::now() + std::chrono::milliseconds(200));
    std::vector<std::optional<std::string>> results;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        readEnds[i].reset();  // a child still writing ends with SIGPIPE
        const bool sound = outputs[i].complete && children[i]->exitsCleanlyBy(exitDeadline);
        results.push_back(sound ? std::optional<std::string>(std::move(outputs[i].bytes))
                                : std::nullopt);
    }
    return results;
}

std::optional<std::string> runInChild(const std::function<std::string()>& work,
                                      const ChildBudget& budget) {
    return std::move(runInChildren({&work, 1}, budget).front());
}

}  // namespace orvanta::jet
