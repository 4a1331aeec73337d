#include "DecoderProtocol.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <charconv>
#include <csignal>
#include <string_view>

namespace orvanta::jet::decoder {
namespace {

bool parse(const char* argument, unsigned long long& value) {
    const std::string_view text(argument);
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
}

void setLimit(int resource, rlim_t value, rlim_t hardValue) {
    const rlimit limit{value, hardValue};
    setrlimit(resource, &limit);
}

}  // namespace

std::vector<std::string> limitArguments(std::size_t addressSpace, long long cpuSeconds,
                                        std::size_t largestAnswer) {
    return {std::to_string(kProtocolVersion), std::to_string(addressSpace),
            std::to_string(cpuSeconds), std::to_string(largestAnswer)};
}

bool requestOfThisVersion(int argc, char** argv) {
    unsigned long long version = 0;
    return argc > 1 && parse(argv[1], version) && version == kProtocolVersion;
}

bool applyLimits(int argc, char** argv) {
    unsigned long long addressSpace = 0;
    unsigned long long cpuSeconds = 0;
    unsigned long long largestAnswer = 0;
    if (argc < kFirstRequestArgument || !parse(argv[2], addressSpace) ||
        !parse(argv[3], cpuSeconds) || !parse(argv[4], largestAnswer)) {
        return false;
    }
    // A decoder whose program died must not go on alone.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    setLimit(RLIMIT_CORE, 0, 0);
    // SIGXCPU at the soft limit, which the program reads as a hang; SIGKILL a second later.
    setLimit(RLIMIT_CPU, static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds) + 1);
    if (addressSpace != 0) {
        setLimit(RLIMIT_AS, static_cast<rlim_t>(addressSpace), static_cast<rlim_t>(addressSpace));
    }
    // A larger answer ends the decoder with SIGXFSZ, a failure like any other.
    if (largestAnswer != 0) {
        setLimit(RLIMIT_FSIZE, static_cast<rlim_t>(largestAnswer),
                 static_cast<rlim_t>(largestAnswer));
    }
    return true;
}

std::string encodeRequest(const std::vector<std::string>& arguments) {
    std::string bytes;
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
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return arguments;
}

}  // namespace orvanta::jet::decoder
