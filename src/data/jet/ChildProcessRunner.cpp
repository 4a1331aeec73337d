#include "ChildProcessRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "DecoderProgress.h"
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
    UniqueFd copy(fcntl(fd, F_DUPFD_CLOEXEC, decoder::kHighestDescriptor + 1));
    if (!copy.valid()) {
        throwSystemError(errno, "fcntl");
    }
    return copy;
}

// The descriptors of a child that waits for a second request: its end of the socket and
// its second answer file.
struct WaitingDescriptors {
    int socket;
    int secondAnswer;
};

class SpawnActions {
  public:
    SpawnActions(int answer, int file, int progress, const WaitingDescriptors* waiting) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions_, file, decoder::kFileDescriptor);
        posix_spawn_file_actions_adddup2(&actions_, answer, decoder::kAnswerDescriptor);
        if (waiting != nullptr) {
            posix_spawn_file_actions_adddup2(&actions_, waiting->socket,
                                             decoder::kRequestDescriptor);
            posix_spawn_file_actions_adddup2(&actions_, waiting->secondAnswer,
                                             decoder::kSecondAnswerDescriptor);
        } else {
            // Whatever this program holds there, a socket of another kind included, is no
            // request for a child that is not to wait.
            posix_spawn_file_actions_addopen(&actions_, decoder::kRequestDescriptor, "/dev/null",
                                             O_RDONLY, 0);
        }
        posix_spawn_file_actions_adddup2(&actions_, progress, decoder::kProgressDescriptor);
        posix_spawnattr_init(&attributes_);
        // Signals this program blocks or handles must not follow the child.
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signalNumber :
             {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU, SIGXFSZ}) {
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

// The only way this runner starts a process (DecoderProtocol.h, step 1).
pid_t spawnChild(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, int answer, int file,
                 const DecoderProgress& progress, const WaitingDescriptors* waiting = nullptr) {
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argvPointers = pointersTo(argv);
    std::vector<char*> environmentPointers = pointersTo(environment);
    const UniqueFd progressCopy = highCopy(progress.fd());
    const SpawnActions spawn(answer, file, progressCopy.get(), waiting);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), spawn.actions(), spawn.attributes(),
                                  argvPointers.data(), environmentPointers.data());
    if (error != 0) {
        throwSystemError(error, "posix_spawn");
    }
    return pid;
}

// Waits until `exited`, a descriptor of a process, says it ended, or `deadline` passes;
// without one, a moment.
void awaitExit(const UniqueFd& exited, Clock::time_point deadline) {
    if (!exited.valid()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        return;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd ended{exited.get(), POLLIN, 0};
    poll(&ended, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
}

// A wait for the children of one call: tells the budget's listener once the wait has
// lasted more than a moment, and again when it ends, if it told it.
class LongWait {
  public:
    explicit LongWait(ReadWaitListener* listener)
        : listener_(listener), moment_(Clock::now() + kMoment) {}
    ~LongWait() {
        if (told_) {
            listener_->longReadEnded();
        }
    }
    LongWait(const LongWait&) = delete;
    LongWait& operator=(const LongWait&) = delete;

    void tellIfLong() {
        if (listener_ != nullptr && !told_ && Clock::now() >= moment_) {
            told_ = true;
            listener_->longReadBegan();
        }
    }
    // `then`, or the moment, if it comes first and is still to be told.
    Clock::time_point nextLook(Clock::time_point then) const {
        return listener_ != nullptr && !told_ ? std::min(then, moment_) : then;
    }

  private:
    // About as long as a person waits before wondering whether anything is happening.
    static constexpr std::chrono::milliseconds kMoment{300};

    ReadWaitListener* listener_;
    Clock::time_point moment_;
    bool told_ = false;
};

// The child until it is reaped, and its progress; killed if it is still running when
// this goes.
class ChildProcess {
  public:
    // The system tells the end of the child through a descriptor of it, at once (the C
    // library has no call for it yet).
    ChildProcess(pid_t pid, DecoderProgress progress)
        : pid_(pid),
          exited_(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))),
          progress_(std::move(progress)) {}
    ~ChildProcess() {
        if (!reaped_) {
            kill(pid_, SIGKILL);
            while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Gives the child until `deadline`, and `stallLimit` (zero: no limit) from now and
    // from each rise of its progress counter.
    void watch(Clock::time_point deadline, std::chrono::milliseconds stallLimit) {
        deadline_ = deadline;
        stallLimit_ = stallLimit;
        seen_ = progress_.load();
        changed_ = Clock::now();
    }

    // Whether the child has had its time: the deadline passed, or its progress stood still
    // for the stall limit.
    bool outOfTime() {
        const Clock::time_point now = Clock::now();
        const std::uint64_t progress = progress_.load();
        if (progress != seen_) {
            seen_ = progress;
            changed_ = now;
        }
        return now >= deadline_ || (stallLimit_.count() > 0 && now - changed_ >= stallLimit_);
    }

    // When outOfTime() is next worth asking: a few times within a stall limit, so that a
    // child that progressed a moment after the last look is judged from about then.
    Clock::time_point nextLook() const {
        if (stallLimit_.count() == 0) {
            return deadline_;
        }
        const auto step = std::max(stallLimit_ / 4, std::chrono::milliseconds(1));
        return std::min(deadline_, Clock::now() + step);
    }

    // The child's wait status once it ends in its time, or nothing; `wait` is told if it
    // takes long. A program that lets the system reap its children leaves no status: that
    // reads as a clean exit, and the answer's own checks decide.
    std::optional<int> status(LongWait& wait) {
        for (;;) {
            int status = 0;
            const pid_t result = waitpid(pid_, &status, WNOHANG);
            if (result == pid_ || (result < 0 && errno == ECHILD)) {
                reaped_ = true;
                return result == pid_ ? status : 0;
            }
            if ((result < 0 && errno != EINTR) || outOfTime()) {
                return std::nullopt;
            }
            wait.tellIfLong();
            awaitExit(exited_, wait.nextLook(nextLook()));
        }
    }

  private:
    pid_t pid_;
    UniqueFd exited_;  // invalid where the system has no such descriptors
    bool reaped_ = false;
    DecoderProgress progress_;
    Clock::time_point deadline_;
    std::chrono::milliseconds stallLimit_{0};
    std::uint64_t seen_ = 0;
    Clock::time_point changed_;
};

// A signal that the child's own fault raises: a crash, which a fresh start on the same
// input repeats when the input causes it (DecoderProtocol.h, step 7).
bool ownFault(int signalNumber) {
    constexpr std::array faults = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
    return std::ranges::find(faults, signalNumber) != faults.end();
}

// How a child ended, as the table of DecoderProtocol.h, step 7, reads.
ChildOutcome::Kind kindOfExit(int status) {
    if (WIFSIGNALED(status)) {
        // The CPU limit stops a loop the deadline did not: a hang like any other.
        if (WTERMSIG(status) == SIGXCPU) {
            return ChildOutcome::Kind::TimedOut;
        }
        return ownFault(WTERMSIG(status)) ? ChildOutcome::Kind::Failed : ChildOutcome::Kind::Killed;
    }
    switch (WIFEXITED(status) ? WEXITSTATUS(status) : -1) {
        case decoder::kAnswered:
            return ChildOutcome::Kind::Answered;
        case decoder::kDecodeFailed:
            return ChildOutcome::Kind::DamageFound;
        case decoder::kOtherVersion:
            return ChildOutcome::Kind::OtherVersion;
        case decoder::kOutOfMemory:
            return ChildOutcome::Kind::OutOfMemory;
        case decoder::kReadFailed:
            return ChildOutcome::Kind::ReadFailed;
        case decoder::kSystemRefused:
            return ChildOutcome::Kind::Refused;
        default:
            return ChildOutcome::Kind::Failed;
    }
}

bool emptyFile(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 && status.st_size == 0;
}

// What the sealed answer (or note) of a child that ended with `kind` gives, as it maps:
// a lack of memory or a refusal of the system in the mapping is this machine's, whatever
// the child said.
ChildOutcome mappedOutcome(ChildOutcome::Kind kind, MappedAnswer mapped, int answer) {
    switch (mapped.outcome) {
        case SealOutcome::Sealed:
            return {kind, std::move(mapped.answer)};
        case SealOutcome::OutOfMemory:
            return {ChildOutcome::Kind::OutOfMemory, {}};
        case SealOutcome::Refused:
            return {ChildOutcome::Kind::Refused, {}};
        case SealOutcome::Failed:
            break;
    }
    if (kind == ChildOutcome::Kind::DamageFound) {
        return {kind, {}};
    }
    return {emptyFile(answer) ? ChildOutcome::Kind::Unanswered : ChildOutcome::Kind::Failed, {}};
}

// How a child that ended with `status` (nothing: not in its time) did, with its answer
// (or note) when it gave one whole and sealed.
ChildOutcome outcomeOfStatus(std::optional<int> status, int answer, std::size_t cap) {
    if (!status) {
        return {ChildOutcome::Kind::TimedOut, {}};
    }
    const ChildOutcome::Kind kind = kindOfExit(*status);
    if (kind != ChildOutcome::Kind::Answered && kind != ChildOutcome::Kind::DamageFound) {
        return {kind, {}};
    }
    return mappedOutcome(kind, SealedAnswer::map(answer, cap), answer);
}

ChildOutcome outcomeOf(ChildProcess& child, int answer, std::size_t cap, LongWait& wait) {
    return outcomeOfStatus(child.status(wait), answer, cap);
}

enum class FirstSignal { Sealed, Ended, TimedOut };

// What a waiting `child` says on `socket` in its time: that its first answer is sealed,
// or, with the end of the socket or any other byte, that it ended or will.
FirstSignal firstSignal(int socket, ChildProcess& child, LongWait& wait) {
    for (;;) {
        if (child.outOfTime()) {
            return FirstSignal::TimedOut;
        }
        wait.tellIfLong();
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            wait.nextLook(child.nextLook()) - Clock::now());
        pollfd ready{socket, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (polled == 0 || (polled < 0 && errno == EINTR)) {
            continue;
        }
        char byte = 0;
        const bool sealed =
            polled > 0 && recv(socket, &byte, 1, 0) == 1 && byte == decoder::kFirstAnswerSealed;
        return sealed ? FirstSignal::Sealed : FirstSignal::Ended;
    }
}

bool sendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

}  // namespace

struct WaitingChild::State {
    std::unique_ptr<ChildProcess> child;
    UniqueFd socket;
    UniqueFd secondAnswer;
};

WaitingChild::WaitingChild(std::unique_ptr<State> state) : state_(std::move(state)) {}

WaitingChild::~WaitingChild() = default;

bool WaitingChild::ask(const std::vector<std::string>& arguments) {
    return sendAll(state_->socket.get(), decoder::encodeRequest(arguments)) &&
           shutdown(state_->socket.get(), SHUT_WR) == 0;
}

std::optional<ChildOutcome> WaitingChild::outcomeBy(Clock::time_point deadline,
                                                    const ChildBudget& budget) {
    LongWait wait(budget.longWait);
    state_->child->watch(deadline, budget.stallLimit);
    const std::optional<int> status = state_->child->status(wait);
    if (status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL) {
        return std::nullopt;
    }
    return outcomeOfStatus(status, state_->secondAnswer.get(), budget.largestAnswer);
}

FirstAnswer runWaitingChild(const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment, int file,
                            const ChildBudget& budget) {
    LongWait wait(budget.longWait);
    const Clock::time_point deadline = Clock::now() + budget.timeLimit;
    const UniqueFd fileCopy = highCopy(file);
    const UniqueFd answer = highCopy(createAnswerFile().get());
    auto state = std::make_unique<WaitingChild::State>();
    state->secondAnswer = highCopy(createAnswerFile().get());
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        throwSystemError(errno, "socketpair");
    }
    state->socket = UniqueFd(ends[0]);
    {
        const UniqueFd childEnd = highCopy(UniqueFd(ends[1]).get());
        const WaitingDescriptors descriptors{childEnd.get(), state->secondAnswer.get()};
        DecoderProgress progress = DecoderProgress::create();
        const pid_t pid = spawnChild(program, arguments, environment, answer.get(), fileCopy.get(),
                                     progress, &descriptors);
        state->child = std::make_unique<ChildProcess>(pid, std::move(progress));
    }
    state->child->watch(deadline, budget.stallLimit);
    switch (firstSignal(state->socket.get(), *state->child, wait)) {
        case FirstSignal::TimedOut:
            return {{ChildOutcome::Kind::TimedOut, {}}, nullptr};
        case FirstSignal::Ended:
            return {outcomeOf(*state->child, answer.get(), budget.largestAnswer, wait), nullptr};
        case FirstSignal::Sealed:
            break;
    }
    ChildOutcome first =
        mappedOutcome(ChildOutcome::Kind::Answered,
                      SealedAnswer::map(answer.get(), budget.largestAnswer), answer.get());
    if (first.kind != ChildOutcome::Kind::Answered) {
        return {std::move(first), nullptr};
    }
    return {std::move(first), std::make_unique<WaitingChild>(std::move(state))};
}

std::vector<ChildOutcome> runChildren(const std::string& program,
                                      std::span<const std::vector<std::string>> arguments,
                                      const std::vector<std::string>& environment, int file,
                                      const ChildBudget& budget, WaitingRequest waiting) {
    LongWait wait(budget.longWait);
    const Clock::time_point deadline = Clock::now() + budget.timeLimit;
    const UniqueFd fileCopy = highCopy(file);
    std::vector<UniqueFd> answers(arguments.size());
    std::vector<std::unique_ptr<ChildProcess>> children(arguments.size());
    const auto start = [&](std::size_t i) {
        answers[i] = highCopy(createAnswerFile().get());
        DecoderProgress progress = DecoderProgress::create();
        const pid_t pid = spawnChild(program, arguments[i], environment, answers[i].get(),
                                     fileCopy.get(), progress);
        children[i] = std::make_unique<ChildProcess>(pid, std::move(progress));
        children[i]->watch(deadline, budget.stallLimit);
    };
    for (std::size_t i = waiting.child ? 1 : 0; i < arguments.size(); ++i) {
        start(i);
    }
    if (waiting.child && !arguments.empty() && !waiting.child->ask(waiting.request)) {
        start(0);
    }
    std::vector<ChildOutcome> outcomes;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!children[i]) {
            std::optional<ChildOutcome> outcome = waiting.child->outcomeBy(deadline, budget);
            outcomes.push_back(outcome ? std::move(*outcome)
                                       : std::move(runChildren(program, arguments.first(1),
                                                               environment, file, budget)
                                                       .front()));
            continue;
        }
        outcomes.push_back(outcomeOf(*children[i], answers[i].get(), budget.largestAnswer, wait));
    }
    return outcomes;
}

}  // namespace orvanta::jet
