// Runs a program where its faults cannot reach this one: a new process, started as
// DecoderProtocol.h lays out (steps 1, 3 and 6), with a time limit and a stall limit on
// its progress counter, its answer left in a sealed memory file up to a size, its output
// silenced. A crash, a loop, a runaway allocation or an answer too large or not sealed all
// end as "no answer".
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "SealedAnswer.h"
#include "data/ReadWaitListener.h"

namespace orvanta::jet {

struct ChildBudget {
    std::chrono::milliseconds timeLimit;
    std::size_t largestAnswer;
    // How long a child's progress counter may stand still; zero: as long as the time limit.
    std::chrono::milliseconds stallLimit{0};
    // Told when the children of one call keep it waiting for more than a moment; none: no one.
    ReadWaitListener* longWait = nullptr;
};

struct ChildOutcome {
    enum class Kind {
        Answered,      // exit status 0, the sealed answer in `answer`
        Failed,        // crashed, exited otherwise, or answered too much or unsealed
        DamageFound,   // exited with the status of a decoding that failed; its note, if
                       // sealed, in `answer`
        Killed,        // ended by a signal that another hand sends, as SIGKILL or SIGTERM
        Unanswered,    // exit status 0 with its answer file left empty
        OtherVersion,  // exited with the status reserved for a request of another version
        TimedOut,      // still running at the deadline, or its progress stood still
        OutOfMemory,   // exited with the status reserved for it, or no memory to map the answer
        ReadFailed,    // exited with the status reserved for a failed read of the file
        Refused,       // the system refused the child or this program a limit or a call on
                       // the answer: the child's reserved status, or the answer's mapping
    };
    Kind kind;
    SealedAnswer answer;
};

// A child that gave its first answer and waits for one more request on a socket
// (DecoderProtocol.h, step 4): the second answer costs no second start. Killed, if it
// still runs, when this goes.
class WaitingChild {
  public:
    struct State;
    explicit WaitingChild(std::unique_ptr<State> state);
    ~WaitingChild();
    WaitingChild(const WaitingChild&) = delete;
    WaitingChild& operator=(const WaitingChild&) = delete;

    // Sends `arguments` as the child's one request: false when the child is gone.
    bool ask(const std::vector<std::string>& arguments);
    // How the child ended by `deadline`, with its second answer when it gave one whole
    // and sealed, within `budget`; nothing when it was killed by another hand than this
    // program's (the end of the thread that started it, which takes its children along,
    // or the system), which says nothing about its request.
    std::optional<ChildOutcome> outcomeBy(std::chrono::steady_clock::time_point deadline,
                                          const ChildBudget& budget);

  private:
    std::unique_ptr<State> state_;
};

struct FirstAnswer {
    ChildOutcome outcome;
    std::unique_ptr<WaitingChild> waiting;  // when the child answered and waits
};

// The program at `program` with `arguments`, as runChildren() runs each child, with a
// socket and a second answer file besides: its first answer, within the budget, and the
// child while it waits for its next request.
// Throws std::system_error when the child cannot be started.
FirstAnswer runWaitingChild(const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment, int file,
                            const ChildBudget& budget);

// A waiting child and the first request in its own form, which it answers instead of a
// new child.
struct WaitingRequest {
    std::unique_ptr<WaitingChild> child;
    std::vector<std::string> request;
};

// The program at `program`, once for each list of `arguments`, all at once, each with
// `file` and an answer file of its own, under the same budget and deadline; the outcomes are in the
// order of `arguments`. `environment` is the children's whole environment. A `waiting` child, when
// given, is asked the first request once the other children are started, so that its work does not
// slow their start; a new child answers it after all when it is gone or killed by another hand. It
// ends with the call. Throws std::system_error when a child cannot be started.
std::vector<ChildOutcome> runChildren(const std::string& program,
                                      std::span<const std::vector<std::string>> arguments,
                                      const std::vector<std::string>& environment, int file,
                                      const ChildBudget& budget, WaitingRequest waiting = {});

}  // namespace orvanta::jet
