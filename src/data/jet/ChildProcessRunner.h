// Runs a piece of work where its faults cannot reach the program: in a forked child
// with a time limit, a memory cap and its output streams silenced. A crash, a loop, a
// runaway allocation or a flood of output all end as "no result".
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvanta::jet {

struct ChildBudget {
    std::chrono::milliseconds timeLimit;
    // Memory the work may use beyond what the program already maps.
    std::size_t extraMemory;
    std::size_t largestResult;
};

// False in builds whose address sanitizer needs more address space than any cap allows;
// there the child runs without a memory cap.
bool childMemoryIsCapped();

// The bytes `work` returns when run in a child process; nothing when the child crashed,
// threw, exited otherwise, took longer than the budget's time or memory, or returned more
// bytes than it allows. Throws std::system_error when no child can be started.
std::optional<std::string> runInChild(const std::function<std::string()>& work,
                                      const ChildBudget& budget);

// The same for several pieces of work at once, each in its own child under the same
// budget and deadline; the answers are in the order of `works`. `started`, if given, runs
// in this process once every child is running: each child has its own copy of the
// memory, so what only the work needed can go then. One batch of children runs at a time.
std::vector<std::optional<std::string>> runInChildren(
    std::span<const std::function<std::string()>> works, const ChildBudget& budget,
    const std::function<void()>& started = {});

}  // namespace orvanta::jet
