// The runner on a stand-in for the decoder that does on request what a decoder might.
#include "data/jet/ChildProcessRunner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/jet/DecoderProtocol.h"
#include "data/jet/UniqueFd.h"

namespace orvanta::jet {
namespace {

// Runs the real runner against a small child program that crashes, loops, allocates or answers on
// request, and checks what the caller gets back. A test's words pass through `request`, which puts
// the limits in front, then through `runAll` or `startWaiting`, which start the child with an
// in-memory file; `answerOf` reduces an outcome to its bytes or nothing. The waiting-child tests
// take two steps: a first answer hands over a live child, which the next `runChildren` call then
// owns. The last test starts nothing and searches the product's sources instead.
constexpr std::size_t kMiB = std::size_t{1} << 20;

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer reserves far more address space than any useful cap, so under it `request`
// passes 0 for memory and the test of the cap is skipped.
constexpr bool kMemoryCapped = false;
#else
constexpr bool kMemoryCapped = true;
#endif

// The answer limit is 16 MiB whatever the time limit, so the tests' answers of 3 and 5 MiB fit and
// those of 17 MiB do not.
ChildBudget budget(std::chrono::milliseconds timeLimit = std::chrono::seconds(10)) {
    return {timeLimit, 16 * kMiB};
}

// The limits must come first, because the child applies them before it looks at its mode. The 30
// CPU seconds exceed the 10 second default time limit, and the looping child mostly sleeps, so it
// is the time limit that ends it.
std::vector<std::string> request(std::vector<std::string> words) {
    std::vector<std::string> arguments =
        decoder::limitArguments(kMemoryCapped ? 256 * kMiB : 0, 30, budget().largestAnswer);
    arguments.insert(arguments.end(), words.begin(), words.end());
    return arguments;
}

// A descriptor to hand over: an unnamed file holding `contents`.
UniqueFd fileHolding(std::string_view contents) {
    // Writing leaves the file offset at the end; the child reads with explicit offsets from 0, so
    // nothing needs rewinding.
    UniqueFd file(memfd_create("child-input", MFD_CLOEXEC));
    EXPECT_EQ(write(file.get(), contents.data(), contents.size()),
              static_cast<ssize_t>(contents.size()));
    return file;
}

std::vector<ChildOutcome> runAll(const std::vector<std::vector<std::string>>& requests,
                                 const ChildBudget& limits = budget(),
                                 const std::vector<std::string>& environment = {},
                                 std::string_view file = "") {
    std::vector<std::vector<std::string>> arguments;
    arguments.reserve(requests.size());
    for (const auto& words : requests) {
        arguments.push_back(request(words));
    }
    // Held in a named variable so that the descriptor stays open until every child has been run.
    const UniqueFd input = fileHolding(file);
    return runChildren(ORVANTA_CHILD_BEHAVIOUR, arguments, environment, input.get(), limits);
}

std::optional<std::string> answerOf(const ChildOutcome& outcome) {
    // The bytes are copied because callers often pass an outcome that belongs to a temporary
    // vector. Every kind but Answered becomes nullopt, so tests that care why a child failed
    // compare `kind` instead.
    return outcome.kind == ChildOutcome::Kind::Answered
               ? std::optional(std::string(outcome.answer.bytes()))
               : std::nullopt;
}

std::optional<std::string> runOne(std::vector<std::string> words,
                                  const ChildBudget& limits = budget()) {
    return answerOf(runAll({std::move(words)}, limits).front());
}

TEST(ChildProcessRunner, ReturnsWhatTheWorkProducedBeyondAPipeBufferFull) {
    EXPECT_EQ(runOne({"echo", std::to_string(5 * kMiB), "x"}), std::string(5 * kMiB, 'x'));
    // An empty answer is still an answer: it must come back as "" and not as nullopt.
    EXPECT_EQ(runOne({"echo", "0", "x"}), "");
}

TEST(ChildProcessRunner, AChildThatCrashesGivesNoResult) {
    EXPECT_EQ(runOne({"crash"}), std::nullopt);
    EXPECT_EQ(runOne({"abort"}), std::nullopt);
}

TEST(ChildProcessRunner, ChildrenRunAtOnceAnswerInOrderAndAFailureSpoilsOnlyItsOwn) {
    // The four children end differently: 3 MiB fits, the second aborts, 17 MiB is over the 16 MiB
    // limit, and the last sends four bytes. Results are matched by position, so a failed child
    // must still fill its own place.
    const auto results = runAll({{"echo", std::to_string(3 * kMiB), "a"},
                                 {"abort"},
                                 {"echo", std::to_string(17 * kMiB), "y"},
                                 {"echo", "4", "l"}});
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(answerOf(results[0]), std::string(3 * kMiB, 'a'));
    EXPECT_EQ(answerOf(results[1]), std::nullopt);
    EXPECT_EQ(answerOf(results[2]), std::nullopt);
    EXPECT_EQ(answerOf(results[3]), "llll");
}

TEST(ChildProcessRunner, AChildThatThrowsGivesNoResult) {
    // In this mode the child seals an empty answer before exiting, so only the status can make the
    // runner refuse it.
    EXPECT_EQ(runOne({"exit", std::to_string(decoder::kDecodeFailed)}), std::nullopt);
}

TEST(ChildProcessRunner, AChildThatNeverFinishesIsStoppedAtItsTimeLimit) {
    const auto start = std::chrono::steady_clock::now();
    const auto outcome =
        std::move(runAll({{"loop"}}, budget(std::chrono::milliseconds(300))).front());
    EXPECT_EQ(outcome.kind, ChildOutcome::Kind::TimedOut);
    // Not a timing check of the engine: only that the call came back instead of hanging.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

TEST(ChildProcessRunner, AResultLargerThanTheBudgetIsRefused) {
    EXPECT_EQ(runOne({"echo", std::to_string(17 * kMiB), "y"}), std::nullopt);
}

// The largest answer holds on both sides: the child cannot write a byte past its limit
// when the program would take more, and the program maps none past its own when the child
// was told no limit.
TEST(ChildProcessRunner, AnAnswerOfExactlyTheLargestSizeIsTakenAndOneByteMoreIsNot) {
    const std::size_t largest = budget().largestAnswer;
    const struct {
        std::size_t childLimit;  // 0: the child is told no limit
        std::size_t programLimit;
        std::size_t bytes;
        bool answered;
    } cases[] = {
        {largest, 2 * largest, largest - 1, true},  {largest, 2 * largest, largest, true},
        {largest, 2 * largest, largest + 1, false}, {0, largest, largest, true},
        {0, largest, largest + 1, false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments =
            decoder::limitArguments(kMemoryCapped ? 256 * kMiB : 0, 30, c.childLimit);
        arguments.insert(arguments.end(), {"echo", std::to_string(c.bytes), "z"});
        const std::vector<std::vector<std::string>> requests = {arguments};
        ChildBudget limits = budget();
        limits.largestAnswer = c.programLimit;
        const UniqueFd input = fileHolding("");
        const auto outcome = std::move(
            runChildren(ORVANTA_CHILD_BEHAVIOUR, requests, {}, input.get(), limits).front());
        EXPECT_EQ(answerOf(outcome).has_value(), c.answered)
            << c.bytes << " bytes, limits " << c.childLimit << " and " << c.programLimit;
        if (c.answered) {
            EXPECT_EQ(outcome.answer.bytes().size(), c.bytes);
        }
    }
}

// Bytes the child, or a process it left behind, could still change after the check.
TEST(ChildProcessRunner, AnAnswerNotSealedAgainstEveryChangeIsRefused) {
    // The first answer has no seals at all. The second is sealed against shrinking, growing and
    // further seals but not against writing, so its length is fixed while its bytes could still
    // change.
    const auto outcomes = runAll({{"unsealed", "5", "u"}, {"writable", "5", "w"}});
    EXPECT_EQ(outcomes[0].kind, ChildOutcome::Kind::Failed);
    EXPECT_EQ(outcomes[1].kind, ChildOutcome::Kind::Failed);
}

TEST(ChildProcessRunner, AChildThatAllocatesWithoutBoundHitsItsMemoryCap) {
    if (!kMemoryCapped) {
        GTEST_SKIP() << "no memory cap under the address sanitizer";
    }
    // The child asks for 64 MiB blocks up to 256 GiB. Four of them alone would use up the 256 MiB
    // cap, so an allocation fails early and the uncaught exception ends the child without an
    // answer.
    EXPECT_EQ(runOne({"allocate"}), std::nullopt);
}

TEST(ChildProcessRunner, TheReservedExitStatusesSayWhatWentWrong) {
    const auto outcomes = runAll({{"exit", std::to_string(decoder::kOutOfMemory)},
                                  {"exit", std::to_string(decoder::kReadFailed)},
                                  {"exit", std::to_string(decoder::kSendFailed)},
                                  {"exit", "0"},
                                  {"exit", std::to_string(decoder::kSystemRefused)}});
    EXPECT_EQ(outcomes[0].kind, ChildOutcome::Kind::OutOfMemory);
    EXPECT_EQ(outcomes[1].kind, ChildOutcome::Kind::ReadFailed);
    EXPECT_EQ(outcomes[2].kind, ChildOutcome::Kind::Failed);
    EXPECT_EQ(outcomes[3].kind, ChildOutcome::Kind::Answered);
    EXPECT_EQ(outcomes[4].kind, ChildOutcome::Kind::Refused);
}

// A child that spins past its processor time: under the limit the program set, which only
// a loop reaches, a hang; under a lower one of the system's, which the child cannot raise,
// the system's refusal, as `ulimit -t` sets it for the program and its children.
TEST(ChildProcessRunner, ProcessorTimeRunOutIsAHangUnderItsOwnLimitARefusalUnderTheSystems) {
    const UniqueFd input = fileHolding("");
    const auto kindOf = [&](const std::string& program, std::vector<std::string> arguments) {
        const std::vector<std::vector<std::string>> each = {std::move(arguments)};
        return runChildren(program, each, {}, input.get(), budget(std::chrono::seconds(60)))
            .front()
            .kind;
    };
    std::vector<std::string> ownLimit =
        decoder::limitArguments(kMemoryCapped ? 256 * kMiB : 0, 1, budget().largestAnswer);
    ownLimit.emplace_back("spin");
    EXPECT_EQ(kindOf(ORVANTA_CHILD_BEHAVIOUR, ownLimit), ChildOutcome::Kind::TimedOut);
    std::vector<std::string> systemLimit = {"--cpu=2", ORVANTA_CHILD_BEHAVIOUR};
    const std::vector<std::string> spinning = request({"spin"});
    systemLimit.insert(systemLimit.end(), spinning.begin(), spinning.end());
    EXPECT_EQ(kindOf("/usr/bin/prlimit", systemLimit), ChildOutcome::Kind::Refused);
}

// How a child ended tells whether another start may fare better: a signal of another
// hand says nothing of the work, a crash may be its input's fault, and a child that ends
// well without an answer, or with a status of another version, is no decoder of ours.
TEST(ChildProcessRunner, HowAChildEndedIsToldApart) {
    const struct {
        std::vector<std::string> words;
        ChildOutcome::Kind kind;
    } cases[] = {
        {{"signal", std::to_string(SIGKILL)}, ChildOutcome::Kind::Killed},
        {{"signal", std::to_string(SIGTERM)}, ChildOutcome::Kind::Killed},
        {{"signal", std::to_string(SIGHUP)}, ChildOutcome::Kind::Killed},
        {{"signal", std::to_string(SIGSEGV)}, ChildOutcome::Kind::Failed},
        {{"signal", std::to_string(SIGBUS)}, ChildOutcome::Kind::Failed},
        {{"abort"}, ChildOutcome::Kind::Failed},
        {{"exit", std::to_string(decoder::kDecodeFailed)}, ChildOutcome::Kind::DamageFound},
        {{"exit", std::to_string(decoder::kOtherVersion)}, ChildOutcome::Kind::OtherVersion},
        {{"leave"}, ChildOutcome::Kind::Unanswered},
    };
    std::vector<std::vector<std::string>> requests;
    for (const auto& c : cases) {
        requests.push_back(c.words);
    }
    const auto outcomes = runAll(requests);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(outcomes[i].kind, cases[i].kind)
            << cases[i].words.front() << " " << cases[i].words.back();
    }
}

// Only a child whose progress stands still is stopped before its time limit: one stopped
// by SIGSTOP, or one busy without progress; one that reads slowly on, well past the stall
// limit in all, answers.
TEST(ChildProcessRunner, AChildIsStoppedWhenItsProgressStandsStillAndNotWhileItRises) {
    ChildBudget patient = budget(std::chrono::minutes(10));
    patient.stallLimit = std::chrono::milliseconds(400);
    const auto outcomes =
        runAll({{"signal", std::to_string(SIGSTOP)}, {"loop"}, {"slow", "40", "50"}}, patient);
    EXPECT_EQ(outcomes[0].kind, ChildOutcome::Kind::TimedOut);
    EXPECT_EQ(outcomes[1].kind, ChildOutcome::Kind::TimedOut);
    EXPECT_EQ(answerOf(outcomes[2]), "read slowly");
}

TEST(ChildProcessRunner, AChildReadsTheFileItIsHandedWhateverTheWorkingDirectory) {
    const std::filesystem::path before = std::filesystem::current_path();
    // The child reads the descriptor it inherits, not a path, so the move must not matter. The
    // working directory belongs to the whole process and is put back before the comparison.
    std::filesystem::current_path("/");
    const auto outcome =
        std::move(runAll({{"file"}}, budget(), {}, "el contenido del archivo").front());
    std::filesystem::current_path(before);
    EXPECT_EQ(answerOf(outcome), "el contenido del archivo");
}

TEST(ChildProcessRunner, AChildHasTheEnvironmentItIsGivenAndNoOther) {
    const auto outcome =
        std::move(runAll({{"environment"}}, budget(), {"UNO=1", "DOS=dos"}).front());
    // The comparison is exact, so a variable inherited from the test's own environment would fail
    // it, as would a change of order.
    EXPECT_EQ(answerOf(outcome), "UNO=1\nDOS=dos\n");
}

TEST(ChildProcessRunner, AProgramThatCannotBeStartedIsASystemError) {
    const std::vector<std::vector<std::string>> arguments = {request({"echo", "1", "x"})};
    const UniqueFd input = fileHolding("");
    // A failed start is thrown rather than reported as an outcome, so callers can tell it from a
    // child that ran and failed.
    EXPECT_THROW(runChildren("/nonexistent/orvanta-decoder", arguments, {}, input.get(), budget()),
                 std::system_error);
}

// The input is closed on return although the child may still be waiting; the child keeps its own
// inherited descriptor.
FirstAnswer startWaiting(std::vector<std::string> words, const ChildBudget& limits = budget()) {
    const UniqueFd input = fileHolding("");
    return runWaitingChild(ORVANTA_CHILD_BEHAVIOUR, request(std::move(words)), {}, input.get(),
                           limits);
}

// The second answer of a child that answered `aaa` and waits, asked `asked`; `fresh` is
// what a new child is asked instead should the waiting one be lost.
ChildOutcome secondAnswer(const std::vector<std::string>& asked,
                          const std::vector<std::string>& fresh,
                          const ChildBudget& limits = budget()) {
    FirstAnswer first = startWaiting({"wait", "3", "a"});
    EXPECT_EQ(answerOf(first.outcome), "aaa");
    EXPECT_NE(first.waiting, nullptr);
    const std::vector<std::vector<std::string>> arguments = {request(fresh)};
    const UniqueFd input = fileHolding("");
    // The waiting child is moved in, so the call owns it from here. `asked` goes without limit
    // arguments because that child has already applied its own, while `fresh` needs the full
    // command line.
    return std::move(runChildren(ORVANTA_CHILD_BEHAVIOUR, arguments, {}, input.get(), limits,
                                 {std::move(first.waiting), asked})
                         .front());
}

TEST(WaitingChild, AnswersItsSecondRequestAsAFreshChildWould) {
    // The letters tell who answered: "bb" comes from the waiting child, "ff" would come from a
    // replacement. The failures below must likewise be reported as they are, not hidden by a fresh
    // child's good answer.
    EXPECT_EQ(answerOf(secondAnswer({"echo", "2", "b"}, {"echo", "2", "f"})), "bb");
    EXPECT_EQ(secondAnswer({"crash"}, {"echo", "2", "f"}).kind, ChildOutcome::Kind::Failed);
    EXPECT_EQ(
        secondAnswer({"exit", std::to_string(decoder::kOutOfMemory)}, {"echo", "2", "f"}).kind,
        ChildOutcome::Kind::OutOfMemory);
    EXPECT_EQ(secondAnswer({"unsealed", "2", "u"}, {"echo", "2", "f"}).kind,
              ChildOutcome::Kind::Failed);
    EXPECT_EQ(
        secondAnswer({"loop"}, {"echo", "2", "f"}, budget(std::chrono::milliseconds(300))).kind,
        ChildOutcome::Kind::TimedOut);
}

// A child killed by another hand says nothing of its request: a new child answers it.
TEST(WaitingChild, OneKilledByAnotherHandIsReplacedByAFreshChild) {
    // The child raises SIGKILL on itself after reading the request, which to the runner looks like
    // a kill from outside. A crash by SIGSEGV, in contrast, counts as the request's own failure.
    EXPECT_EQ(answerOf(secondAnswer({"killed"}, {"echo", "2", "f"})), "ff");
}

TEST(WaitingChild, OneThatEndsOrHangsBeforeItsFirstAnswerIsNotKept) {
    const struct {
        std::vector<std::string> words;
        ChildOutcome::Kind kind;
    } cases[] = {
        {{"crash"}, ChildOutcome::Kind::Failed},
        {{"exit", std::to_string(decoder::kReadFailed)}, ChildOutcome::Kind::ReadFailed},
        {{"echo", "3", "e"}, ChildOutcome::Kind::Answered},
        {{"loop"}, ChildOutcome::Kind::TimedOut},
    };
    for (const auto& c : cases) {
        // Only the one that hangs waits for its deadline: a crash under the sanitizers may
        // take longer to end than a short one.
        const bool hangs = c.kind == ChildOutcome::Kind::TimedOut;
        FirstAnswer first =
            startWaiting(c.words, hangs ? budget(std::chrono::milliseconds(300)) : budget());
        EXPECT_EQ(first.outcome.kind, c.kind) << c.words.front();
        EXPECT_EQ(first.waiting, nullptr) << c.words.front();
    }
}

// One that is never asked, as when a file is opened and no query follows, goes with its
// owner.
TEST(WaitingChild, OneNeverAskedEndsWithItsOwner) {
    // Each child is blocked reading its socket when its owner goes, so an owner that waited for it
    // without first ending it would hang here.
    for (int i = 0; i < 3; ++i) {
        FirstAnswer first = startWaiting({"wait", "1", "n"});
        EXPECT_NE(first.waiting, nullptr);
    }
}

TEST(WaitingChild, IsStoppedWhenItsProgressStandsStillBeforeEitherAnswer) {
    ChildBudget patient = budget(std::chrono::minutes(10));
    patient.stallLimit = std::chrono::milliseconds(400);
    EXPECT_EQ(startWaiting({"signal", std::to_string(SIGSTOP)}, patient).outcome.kind,
              ChildOutcome::Kind::TimedOut);
    EXPECT_EQ(secondAnswer({"signal", std::to_string(SIGSTOP)}, {"echo", "2", "f"}, patient).kind,
              ChildOutcome::Kind::TimedOut);
    EXPECT_EQ(answerOf(secondAnswer({"slow", "40", "50"}, {"echo", "2", "f"}, patient)),
              "read slowly");
}

// Every process the product starts goes through posix_spawn in ChildProcessRunner.cpp: no
// fork, vfork, system or popen anywhere in its sources, whose other threads would leave a
// forked child with locks held for ever.
TEST(ChildProcessRunner, TheProductStartsProcessesOnlyThroughPosixSpawn) {
    // A name counts only as a whole word followed by a parenthesis, so `posix_spawn(` does not
    // match. The search reads plain text, so a mention in a comment such as `system()` fails the
    // test too.
    const std::regex forking(R"(\b(fork|vfork|system|popen|clone|execv|execl|execvp)\s*\()");
    // Helpers such as `posix_spawn_file_actions_init(` are not counted, since the parenthesis must
    // follow the name directly.
    const std::regex spawning(R"(\bposix_spawnp?\s*\()");
    std::size_t spawns = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(ORVANTA_PRODUCT_SOURCES)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        EXPECT_FALSE(std::regex_search(source, forking)) << entry.path();
        const auto count = static_cast<std::size_t>(std::distance(
            std::sregex_iterator(source.begin(), source.end(), spawning), std::sregex_iterator()));
        if (count != 0) {
            EXPECT_EQ(entry.path().filename(), "ChildProcessRunner.cpp");
        }
        spawns += count;
    }
    // Zero would mean the search missed the runner's source; two would mean a second place starts
    // processes, even within the permitted file.
    EXPECT_EQ(spawns, 1u);
}

}  // namespace
}  // namespace orvanta::jet
