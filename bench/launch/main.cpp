// bench_launch [--cpus LIST] [--memory] [--in DIR] -- COMMAND [ARGUMENT...]
//     Starts COMMAND (looked up on PATH) by posix_spawn in DIR, its input and output on
//     /dev/null, waits for it and prints one line, "SECONDS PEAK_KIB": the wall time from
//     just before the spawn to the child reaped and, with --memory, the largest total Pss
//     of the child and all its descendants, sampled every 250 µs (0 without: the
//     sampling takes processor time that a timed run must not carry).
//     --cpus LIST, as taskset -c takes it ("0,1", "2-5"), pins the launcher before the
//     spawn, so that the command and every process it starts inherit the processors; a
//     sampling launcher then takes back its own processors, so as not to take time from
//     the command on the ones it was given.
//     Exit status 0 when COMMAND exited with status 0; else 1, and why on stderr.
// A program of its own, and a small one, so that a timed process carries neither the fork
// of a large benchmark process nor a wrapper such as time or taskset between it and the
// clock.
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TreeMemory.h"

namespace {

struct Options {
    std::string cpus;
    bool memory = false;
    std::string directory = ".";
    std::vector<char*> command;  // ends with nullptr
};

constexpr int misuse = 2;

[[noreturn]] void usage() {
    std::fputs("usage: bench_launch [--cpus LIST] [--memory] [--in DIR] -- COMMAND [ARGUMENT...]\n",
               stderr);
    std::exit(misuse);
}

Options parse(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string option = argv[i];
        if (option == "--memory") {
            options.memory = true;
        } else if ((option == "--cpus" || option == "--in") && i + 1 < argc) {
            (option == "--cpus" ? options.cpus : options.directory) = argv[++i];
        } else {
            usage();
        }
    }
    if (i + 1 >= argc) {
        usage();
    }
    options.command.assign(argv + i + 1, argv + argc);
    options.command.push_back(nullptr);
    return options;
}

// "0,1" or "2-5,7": the processors named, or nothing when the list is not of that form.
std::optional<cpu_set_t> cpuSet(const std::string& list) {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::istringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        int first = -1;
        int last = -1;
        char dash = 0;
        std::istringstream range(item);
        if (!(range >> first) || first < 0) {
            return std::nullopt;
        }
        last = (range >> dash >> last) && dash == '-' ? last : first;
        for (int cpu = first; cpu <= last && cpu < CPU_SETSIZE; ++cpu) {
            CPU_SET(cpu, &set);
        }
    }
    return CPU_COUNT(&set) > 0 ? std::optional(set) : std::nullopt;
}

pid_t spawn(const Options& options) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());
    pid_t child = 0;
    const int failure = posix_spawnp(&child, options.command[0], &actions, nullptr,
                                     options.command.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        std::fprintf(stderr, "bench_launch: cannot start %s: %s\n", options.command[0],
                     std::strerror(failure));
        return -1;
    }
    return child;
}

// Waits for `child`, sampling its tree's memory meanwhile when `peakKiB` is given.
int waitFor(pid_t child, long* peakKiB) {
    int status = 0;
    while (peakKiB != nullptr) {
        *peakKiB = std::max(*peakKiB, orvanta::bench::treePssKiB(child));
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended != 0) {
            return ended == child ? status : -1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return waitpid(child, &status, 0) == child ? status : -1;
}

std::string howItEnded(int status) {
    if (status < 0) {
        return "was lost";
    }
    if (WIFSIGNALED(status)) {
        return "was killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "exited with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    cpu_set_t ownCpus;
    CPU_ZERO(&ownCpus);
    sched_getaffinity(0, sizeof ownCpus, &ownCpus);
    if (!options.cpus.empty()) {
        const std::optional<cpu_set_t> cpus = cpuSet(options.cpus);
        if (!cpus || sched_setaffinity(0, sizeof *cpus, &*cpus) != 0) {
            std::fprintf(stderr, "bench_launch: cannot run on processors %s\n",
                         options.cpus.c_str());
            return 1;
        }
    }
    long peakKiB = 0;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = spawn(options);
    if (child < 0) {
        return 1;
    }
    if (options.memory) {
        sched_setaffinity(0, sizeof ownCpus, &ownCpus);
    }
    const int status = waitFor(child, options.memory ? &peakKiB : nullptr);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_launch: %s %s\n", options.command[0],
                     howItEnded(status).c_str());
        return 1;
    }
    std::printf("%.6f %ld\n", elapsed.count(), peakKiB);
    return 0;
}
