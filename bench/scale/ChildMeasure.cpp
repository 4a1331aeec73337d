/*
 * Runs a command under the launcher and reads back the line of figures it prints. measureChild
 * composes the launcher's command line, runLauncher starts it with its standard output on a pipe,
 * collects the text and reaps it, and the text is then parsed into a ChildCost. Each failure on
 * the way is thrown, so a ChildCost that is returned holds figures from a launcher that exited
 * with status 0.
 */
#include "ChildMeasure.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace orvanta::bench {
namespace {

// For error messages only: the arguments are joined with spaces and not quoted.
std::string commandLine(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& argument : argv) {
        line += (line.empty() ? "" : " ") + argument;
    }
    return line;
}

std::vector<std::string> launcherArguments(const Launch& launch,
                                           const std::vector<std::string>& argv,
                                           const std::filesystem::path& workingDirectory) {
    std::vector<std::string> arguments = {launch.launcher.string(), "--in",
                                          workingDirectory.string()};
    if (!launch.cpus.empty()) {
        arguments.insert(arguments.end(), {"--cpus", launch.cpus});
    }
    if (launch.sampleMemory) {
        arguments.emplace_back("--memory");
    }
    // Ends the launcher's own options, so that a command's flags are not read as its.
    arguments.emplace_back("--");
    arguments.insert(arguments.end(), argv.begin(), argv.end());
    return arguments;
}

// Starts the launcher by posix_spawn, never fork: this process is large and runs threads.
// Returns what the launcher printed.
std::string runLauncher(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made on standard output does not carry O_CLOEXEC, so it alone survives into the
    // launcher; both original ends close there by themselves.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        // The pointers lead into `arguments`, which must stay unchanged until the spawn has
        // returned.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t launcher = 0;
    const int failure = posix_spawn(&launcher, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the read below would never come to the end of the
    // output.
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    ssize_t got = 0;
    // Reads to the end before waiting, so the launcher cannot block on a full pipe while this
    // process waits for it to exit.
    while (failure == 0 && (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    // The spawn's failure is tested first: without a launcher there is no process to wait for.
    if (failure != 0 || waitpid(launcher, &status, 0) != launcher || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error("failed: " + commandLine(arguments));
    }
    return output;
}

}  // namespace

ChildCost measureChild(const Launch& launch, const std::vector<std::string>& argv,
                       const std::filesystem::path& workingDirectory) {
    if (argv.empty()) {
        throw std::runtime_error("no command to measure");
    }
    std::istringstream report(runLauncher(launcherArguments(launch, argv, workingDirectory)));
    ChildCost cost;
    if (!(report >> cost.seconds >> cost.peakKiB)) {
        throw std::runtime_error("no figures from " + launch.launcher.string());
    }
    return cost;
}

}  // namespace orvanta::bench
