/*
 * Walks a process tree through /proc and adds up its proportional memory. treePssKiB keeps a stack
 * of processes still to read: each one popped adds its pssKiB, then pushes what childrenOf lists
 * for it. Nothing holds the tree still meanwhile, so a process that is gone when its turn comes
 * adds 0.
 */
#include "TreeMemory.h"

#include <dirent.h>

#include <fstream>
#include <string>
#include <vector>

namespace orvanta::bench {
namespace {

// Every thread's children: a process started by one of its threads is listed under that
// thread only.
std::vector<pid_t> childrenOf(pid_t process) {
    std::vector<pid_t> children;
    const std::string tasks = "/proc/" + std::to_string(process) + "/task";
    DIR* directory = opendir(tasks.c_str());
    // A process already reaped has no task directory, and so no children to give.
    if (directory == nullptr) {
        return children;
    }
    while (const dirent* task = readdir(directory)) {
        if (task->d_name[0] == '.') {
            continue;
        }
        std::ifstream list(tasks + "/" + task->d_name + "/children");
        pid_t child = 0;
        while (list >> child) {
            children.push_back(child);
        }
    }
    closedir(directory);
    return children;
}

long pssKiB(pid_t process) {
    std::ifstream rollup("/proc/" + std::to_string(process) + "/smaps_rollup");
    std::string field;
    long kib = 0;
    while (rollup >> field) {
        // The whole word must match, so Pss_Anon: and the like, which are parts of Pss, are not
        // taken for it.
        if (field == "Pss:") {
            rollup >> kib;
            return kib;
        }
        rollup.ignore(1 << 12, '\n');
    }
    return 0;
}

}  // namespace

long treePssKiB(pid_t root) {
    long total = 0;
    std::vector<pid_t> pending = {root};
    while (!pending.empty()) {
        const pid_t process = pending.back();
        pending.pop_back();
        total += pssKiB(process);
        for (const pid_t child : childrenOf(process)) {
            pending.push_back(child);
        }
    }
    return total;
}

}  // namespace orvanta::bench
