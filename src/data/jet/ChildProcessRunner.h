// Runs a program where its faults cannot reach this one: a new process with a time
// limit, its answer left in a sealed memory file up to a size (SealedAnswer.h), its
// output silenced. A crash, a loop, a runaway allocation or an answer too large or not
// sealed all end as "no answer".
//
// The children are started with posix_spawn and never with fork: this program runs
// threads (Qt's, glib's, the search's), and a forked child of a threaded process may call
// only async-signal-safe functions until it execs, since a lock another thread held at
// the fork stays locked in the child forever. A decoder that runs libmdb, glib, iconv and
// malloc would then hang at random until its time limit. A program started afresh has
// one thread and its own clean locks.
#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "SealedAnswer.h"

namespace orvanta::jet {

struct ChildBudget {
    std::chrono::milliseconds timeLimit;
    std::size_t largestAnswer;
};

struct ChildOutcome {
    enum class Kind {
        Answered,     // exit status 0, the sealed answer in `answer`
        Failed,       // crashed, exited otherwise, or answered too much or unsealed
        TimedOut,     // still running at the deadline
        OutOfMemory,  // exited with the status reserved for it
        ReadFailed,   // exited with the status reserved for a failed read of the file
    };
    Kind kind;
    SealedAnswer answer;
};

// The program at `program`, once for each list of `arguments`, all at once, each with
// `file` as its descriptor 3 and an answer file of its own as its descriptor 4, under the
// same budget and deadline; the outcomes are in the order of `arguments`. `environment`
// is the children's whole environment. Throws std::system_error when a child cannot be
// started.
std::vector<ChildOutcome> runChildren(const std::string& program,
                                      std::span<const std::vector<std::string>> arguments,
                                      const std::vector<std::string>& environment, int file,
                                      const ChildBudget& budget);

}  // namespace orvanta::jet
