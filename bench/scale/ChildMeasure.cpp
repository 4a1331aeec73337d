/*
 * Runs a command as a child process under GNU time and returns its wall-clock seconds and peak
 * memory. The parent creates a temporary file, starts the clock, forks, and waits; the child
 * redirects its streams, changes directory and replaces itself with the time program. Only after a
 * clean exit is the peak read back from the file, which is removed on leaving, by return or by
 * exception.
 */
#include "ChildMeasure.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace orvanta::bench {
namespace {

// A child inherits the peak memory of the process that forked it, since the kernel keeps
// the high-water mark across exec. GNU time is small, so the command it starts in turn
// reports its own peak: time writes it to a file, as kilobytes.
constexpr const char* peakReporter = "/usr/bin/time";

// Leaves through _exit, never exit or a throw: the child holds copies of the parent's buffers and
// objects, and unwinding would flush the former twice and delete the peak file. Both codes are
// nonzero, so measureChild reports them as failures.
[[noreturn]] void execInChild(const std::vector<std::string>& argv,
                              const std::filesystem::path& workingDirectory) {
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull < 0 || dup2(devNull, STDIN_FILENO) < 0 || dup2(devNull, STDOUT_FILENO) < 0 ||
        chdir(workingDirectory.c_str()) != 0) {
        _exit(126);
    }
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    // execvp finds the end of the arguments by this null pointer.
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    _exit(127);
}

std::string commandLine(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& argument : argv) {
        line += (line.empty() ? "" : " ") + argument;
    }
    return line;
}

class PeakFile {
  public:
    PeakFile() {
        const char* tmp = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset. mkstemp replaces the six X's in place, so pattern holds
        // the real path afterwards.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvanta-peak-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) {
            throw std::runtime_error("cannot make a temporary file");
        }
        close(fd);
        path_ = pattern;
    }
    ~PeakFile() { std::filesystem::remove(path_); }
    PeakFile(const PeakFile&) = delete;
    PeakFile& operator=(const PeakFile&) = delete;

    const std::string& path() const { return path_; }
    // Gives 0 when the file holds no number.
    long kibibytes() const {
        std::ifstream in(path_);
        long peak = 0;
        in >> peak;
        return peak;
    }

  private:
    std::string path_;
};

}  // namespace

ChildCost measureChild(const std::vector<std::string>& argv,
                       const std::filesystem::path& workingDirectory) {
    if (argv.empty()) {
        throw std::runtime_error("no command to measure");
    }
    const PeakFile peak;
    std::vector<std::string> measured = {peakReporter, "-f", "%M", "-o", peak.path()};
    measured.insert(measured.end(), argv.begin(), argv.end());
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    if (child == 0) {
        execInChild(measured, workingDirectory);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        throw std::runtime_error("lost the process of " + argv[0]);
    }
    // Taken before the checks and the file read, so neither is counted; the start of the time
    // program is.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // GNU time exits with its command's status, so this catches a failure of the command as well
    // as one of time itself.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("failed: " + commandLine(argv));
    }
    return {elapsed.count(), peak.kibibytes()};
}

}  // namespace orvanta::bench
