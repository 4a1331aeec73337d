#include "IsolatedDecoder.h"

#include <array>
#include <cstdlib>
#include <functional>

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

// The tables `decode` makes of the image in a child, as checked by the parent.
std::optional<DecodedDatabase> decodeInChild(const std::function<DecodedDatabase()>& decode,
                                             std::size_t imageSize,
                                             std::chrono::milliseconds timeLimit) {
    const auto message = runInChild(
        [&] {
            for (const char* name : kLibmdbEnvironment) {
                unsetenv(name);
            }
            return encodeTables(decode());
        },
        budgetFor(imageSize, timeLimit));
    if (!message) {
        return std::nullopt;
    }
    try {
        return decodeTables(*message);
    } catch (const WireFormatError&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::vector<std::string>> readTableNamesInChild(std::span<std::byte> image,
                                                              std::chrono::milliseconds timeLimit) {
    // The catalog travels as tables without columns.
    const auto catalog = decodeInChild(
        [&] {
            DecodedDatabase tables;
            for (std::string& name : readJetTableNames(image)) {
                tables.addTable(std::move(name));
            }
            return tables;
        },
        image.size(), timeLimit);
    if (!catalog) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const Table& table : catalog->tables()) {
        if (table.columnCount() != 0) {
            return std::nullopt;
        }
        names.push_back(table.name());
    }
    return names;
}

std::shared_ptr<const Table> decodeTableInChild(std::span<std::byte> image, std::size_t tableIndex,
                                                std::string_view name,
                                                std::chrono::milliseconds timeLimit) {
    auto decoded = decodeInChild(
        [&] {
            DecodedDatabase tables;
            tables.addTable({}) = decodeJetTable(image, tableIndex);
            return tables;
        },
        image.size(), timeLimit);
    if (!decoded || decoded->tables().size() != 1 || decoded->tables().front().name() != name) {
        return nullptr;
    }
    const auto owner = std::make_shared<const DecodedDatabase>(std::move(*decoded));
    return std::shared_ptr<const Table>(owner, &owner->tables().front());
}

}  // namespace orvanta::jet
