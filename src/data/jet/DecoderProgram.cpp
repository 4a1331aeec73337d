/*
 * Finds the decoder from this program's own location and builds the environment it is to run in.
 * decoderProgram() searches once and keeps the path, while decoderEnvironment() copies `environ`
 * afresh at each call, less the names in kLibmdbEnvironment.
 */
#include "DecoderProgram.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

extern char** environ;

namespace orvanta::jet {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 5> kLibmdbEnvironment = {
    "MDBICONV", "MDB_ICONV", "MDB_JET3_CHARSET", "MDBOPTS", "MDBPATH"};

std::string findDecoder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        throw std::system_error(error, "/proc/self/exe");
    }
    const fs::path folder = self.parent_path();
    for (const fs::path& candidate :
         {folder / "orvanta-decoder", folder / ".." / "libexec" / "orvanta" / "orvanta-decoder"}) {
        // The first candidate that may be executed wins, so a decoder beside the program goes
        // before an installed one.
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
