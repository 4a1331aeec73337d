#include "IsolatedDecoder.h"

#include <array>
#include <cstdlib>

#include "ChildProcessRunner.h"
#include "DecodedWireFormat.h"
#include "JetImageDecoder.h"

namespace orvanta::jet {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// libmdb reads these at open: a charset other than UTF-8, another Jet 3 code page, debug
// output, or a search path for file names. None may change what the program reads; the
// child's environment is its own to change.
constexpr std::array<const char*, 5> kLibmdbEnvironment = {
    "MDBICONV", "MDB_ICONV", "MDB_JET3_CHARSET", "MDBOPTS", "MDBPATH"};

// Room for libmdb, the decoded tables and their message, with a wide margin; the message
// of a sound file stays well below its cap.
ChildBudget budgetFor(std::size_t imageSize, std::chrono::milliseconds timeLimit) {
    return {timeLimit, 1024 * kMiB + 16 * imageSize, 64 * kMiB + 16 * imageSize};
}

}  // namespace

std::optional<DecodedDatabase> decodeInChild(std::span<std::byte> image,
                                             std::chrono::milliseconds timeLimit) {
    const auto message = runInChild(
        [&] {
            for (const char* name : kLibmdbEnvironment) {
                unsetenv(name);
            }
            return encodeTables(decodeJetImage(image));
        },
        budgetFor(image.size(), timeLimit));
    if (!message) {
        return std::nullopt;
    }
    try {
        return decodeTables(*message);
    } catch (const WireFormatError&) {
        return std::nullopt;
    }
}

}  // namespace orvanta::jet
