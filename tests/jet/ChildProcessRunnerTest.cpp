#include "ChildProcessRunner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace orvanta::jet {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

ChildBudget budget(std::chrono::milliseconds timeLimit = std::chrono::seconds(10)) {
    return {timeLimit, 256 * kMiB, 16 * kMiB};
}

TEST(ChildProcessRunner, ReturnsWhatTheWorkProducedBeyondAPipeBufferFull) {
    const std::string big(5 * kMiB, 'x');
    EXPECT_EQ(runInChild([&] { return big; }, budget()), big);
    EXPECT_EQ(runInChild([] { return std::string(); }, budget()), "");
}

TEST(ChildProcessRunner, AChildThatCrashesGivesNoResult) {
    EXPECT_EQ(runInChild(
                  [] {
                      std::raise(SIGSEGV);
                      return std::string("unreached");
                  },
                  budget()),
              std::nullopt);
    EXPECT_EQ(runInChild([]() -> std::string { std::abort(); }, budget()), std::nullopt);
}

TEST(ChildProcessRunner, ChildrenRunAtOnceAnswerInOrderAndAFailureSpoilsOnlyItsOwn) {
    const std::string big(3 * kMiB, 'a');
    const std::vector<std::function<std::string()>> works = {
        [&] { return big; }, []() -> std::string { std::abort(); },
        [] { return std::string(17 * kMiB, 'y'); }, [] { return std::string("last"); }};
    const auto results = runInChildren(works, budget());
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0], big);
    EXPECT_EQ(results[1], std::nullopt);
    EXPECT_EQ(results[2], std::nullopt);
    EXPECT_EQ(results[3], "last");
}

TEST(ChildProcessRunner, AChildThatThrowsGivesNoResult) {
    EXPECT_EQ(runInChild([]() -> std::string { throw std::runtime_error("no"); }, budget()),
              std::nullopt);
}

TEST(ChildProcessRunner, AChildThatNeverFinishesIsStoppedAtItsTimeLimit) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runInChild(
                  []() -> std::string {
                      for (;;) {
                          std::this_thread::sleep_for(std::chrono::milliseconds(10));
                      }
                  },
                  budget(std::chrono::milliseconds(300))),
              std::nullopt);
    // Not a timing check of the engine: only that the call came back instead of hanging.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

TEST(ChildProcessRunner, AResultLargerThanTheBudgetIsRefused) {
    EXPECT_EQ(runInChild([] { return std::string(17 * kMiB, 'y'); }, budget()), std::nullopt);
}

TEST(ChildProcessRunner, AChildThatAllocatesWithoutBoundHitsItsMemoryCap) {
    if (!childMemoryIsCapped()) {
        GTEST_SKIP() << "no memory cap under the address sanitizer";
    }
    EXPECT_EQ(runInChild(
                  [] {
                      std::vector<std::unique_ptr<char[]>> blocks;
                      for (int i = 0; i < 4096; ++i) {
                          blocks.push_back(std::make_unique<char[]>(64 * kMiB));
                          blocks.back()[0] = 1;
                      }
                      return std::string("allocated 256 GiB");
                  },
                  budget()),
              std::nullopt);
}

}  // namespace
}  // namespace orvanta::jet
