#include "DecoderProtocol.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <string_view>

namespace orvanta::jet::decoder {
namespace {

bool parse(const char* argument, unsigned long long& value) {
    const std::string_view text(argument);
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole argument: "12x", "-1", an empty text and a value too large
    // are all refused.
    return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
}

// Sets a limit, lowered to the hard one already in force, which no process may raise:
// false when that one is lower than `hardValue`, so that the system's, not this
// program's, applies. A soft limit below the hard one is raised.
bool setLimitWithin(int resource, rlim_t value, rlim_t hardValue) {
    rlimit limit{value, hardValue};
    rlimit current{};
    const bool lower = getrlimit(resource, &current) == 0 && current.rlim_max != RLIM_INFINITY &&
                       current.rlim_max < hardValue;
    if (lower) {
        limit = {std::min(value, current.rlim_max), current.rlim_max};
    }
    setrlimit(resource, &limit);
    return !lower;
}

// The second between SIGXCPU at the soft limit and SIGKILL at the hard one.
constexpr rlim_t kSecondsToSigkill = 1;

void refusedByTheSystem(int /*signal*/) {
    _exit(kSystemRefused);
}

// SIGXCPU at the soft limit, which the program reads as a hang, and SIGKILL a second
// later; under a lower limit of the system's, SIGXCPU a second before its hard limit says
// that the system refused the time, since at the hard limit SIGKILL would say nothing.
void limitProcessorTime(rlim_t seconds) {
    if (setLimitWithin(RLIMIT_CPU, seconds, seconds + kSecondsToSigkill)) {
        return;
    }
    rlimit limit{};
    getrlimit(RLIMIT_CPU, &limit);
    if (limit.rlim_max > kSecondsToSigkill) {
        limit.rlim_cur = std::min(limit.rlim_cur, limit.rlim_max - kSecondsToSigkill);
        setrlimit(RLIMIT_CPU, &limit);
    }
    std::signal(SIGXCPU, refusedByTheSystem);
}

}  // namespace

std::chrono::milliseconds hardTimeLimit(std::uint64_t fileBytes) {
    constexpr long long kSlowerThanUsual = 10;
    constexpr long long kStartMilliseconds = 5000;
    constexpr long long kMillisecondsPerMiB = 100;
    return std::chrono::milliseconds(
        kSlowerThanUsual *
        (kStartMilliseconds + kMillisecondsPerMiB * static_cast<long long>(fileBytes >> 20)));
}

std::vector<std::string> limitArguments(std::size_t addressSpace, long long processorSeconds,
                                        std::size_t largestAnswer) {
    return {std::to_string(kProtocolVersion), std::to_string(addressSpace),
            std::to_string(processorSeconds), std::to_string(largestAnswer)};
}

bool requestOfThisVersion(int argc, char** argv) {
    unsigned long long version = 0;
    return argc > kVersionArgument && parse(argv[kVersionArgument], version) &&
           version == kProtocolVersion;
}

std::optional<AppliedLimits> applyLimits(int argc, char** argv) {
    unsigned long long addressSpace = 0;
    unsigned long long cpuSeconds = 0;
    unsigned long long largestAnswer = 0;
    if (argc < kFirstRequestArgument || !parse(argv[kMemoryArgument], addressSpace) ||
        !parse(argv[kProcessorSecondsArgument], cpuSeconds) ||
        !parse(argv[kAnswerBytesArgument], largestAnswer)) {
        return std::nullopt;
    }
    // A decoder whose program died must not go on alone.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    setLimitWithin(RLIMIT_CORE, 0, 0);
    limitProcessorTime(static_cast<rlim_t>(cpuSeconds));
    if (addressSpace != 0) {
        setLimitWithin(RLIMIT_AS, static_cast<rlim_t>(addressSpace),
                       static_cast<rlim_t>(addressSpace));
    }
    // An answer larger than the limit fails the call that sizes it: the decoder then tells
    // its own limit from the system's.
    std::signal(SIGXFSZ, SIG_IGN);
    if (largestAnswer != 0) {
        setLimitWithin(RLIMIT_FSIZE, static_cast<rlim_t>(largestAnswer),
                       static_cast<rlim_t>(largestAnswer));
    }
    return AppliedLimits{static_cast<std::size_t>(largestAnswer)};
}

std::string encodeRequest(const std::vector<std::string>& arguments) {
    std::string bytes;
    // The list "table", "" and "A" travels as 9 bytes, the empty argument as a lone NUL. An
    // argument must hold no NUL itself, or it would come back as two.
    for (const std::string& argument : arguments) {
        bytes += argument;
        bytes += '\0';
    }
    return bytes;
}

std::vector<std::string> decodeRequest(std::string_view bytes) {
    std::vector<std::string> arguments;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\0');
        arguments.emplace_back(bytes.substr(0, end));
        // A last argument without its NUL is taken up to the end of the bytes. No bytes at all
        // give an empty list.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return arguments;
}

}  // namespace orvanta::jet::decoder
