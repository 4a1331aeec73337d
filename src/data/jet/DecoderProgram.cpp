#include "DecoderProgram.h"

#include <sys/auxv.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace orvanta::jet {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 5> kLibmdbEnvironment = {
    "MDBICONV", "MDB_ICONV", "MDB_JET3_CHARSET", "MDBOPTS", "MDBPATH"};

// This program's file as exec named it, made absolute against the folder it started in
// and with its links followed; empty when it cannot be told.
fs::path startedAs() {
    // getauxval() gives the name's address as a number.
    const auto* execName =
        reinterpret_cast<const char*>(getauxval(AT_EXECFN));  // NOLINT(performance-no-int-to-ptr)
    const char* name = execName != nullptr ? execName : program_invocation_name;
    std::error_code error;
    fs::path path = fs::canonical(name == nullptr ? "" : name, error);
    return error ? fs::path() : path;
}

// Taken as the program is loaded, before main() can change the working directory, which a
// relative name depends on. Only a system without /proc needs it.
const fs::path kStartedAs = startedAs();

fs::path thisProgram() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        return self;
    }
    if (kStartedAs.empty()) {
        throw std::system_error(error, "/proc/self/exe");
    }
    return kStartedAs;
}

std::string findDecoder() {
    const fs::path folder = thisProgram().parent_path();
    for (const fs::path& candidate :
         {folder / "orvanta-decoder", folder / ".." / "libexec" / "orvanta" / "orvanta-decoder"}) {
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.lexically_normal().string();
        }
    }
    throw DecoderMissing();
}

bool readByLibmdb(std::string_view variable) {
    // Whole names are compared, up to the '=': MDBPATH=x is dropped, MDBPATHS=x stays.
    const std::string_view name = variable.substr(0, variable.find('='));
    return std::find(kLibmdbEnvironment.begin(), kLibmdbEnvironment.end(), name) !=
           kLibmdbEnvironment.end();
}

}  // namespace

const std::string& decoderProgram() {
    // Threads that come here together wait for one search. A search that throws leaves nothing
    // behind, and the next call searches again.
    static const std::string program = findDecoder();
    return program;
}

std::vector<std::string> decoderEnvironment() {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (!readByLibmdb(*variable)) {
            environment.emplace_back(*variable);
        }
    }
    return environment;
}

}  // namespace orvanta::jet
