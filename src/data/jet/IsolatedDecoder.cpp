#include "IsolatedDecoder.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>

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

// The tables of one child's message, checked; nothing for a missing or malformed one. The
// message goes as soon as it is decoded.
std::optional<DecodedDatabase> checkedTables(std::optional<std::string> message) {
    if (!message) {
        return std::nullopt;
    }
    try {
        return decodeTables(*message);
    } catch (const WireFormatError&) {
        return std::nullopt;
    }
}

using Decode = std::function<DecodedDatabase()>;

// What each of `decodes` sends back, each run in its own child, all at once.
std::vector<std::optional<std::string>> messagesFromChildren(
    const std::vector<Decode>& decodes, std::size_t imageSize, std::chrono::milliseconds timeLimit,
    const std::function<void()>& started = {}) {
    std::vector<std::function<std::string()>> works;
    for (const Decode& decode : decodes) {
        works.emplace_back([&decode] {
            for (const char* name : kLibmdbEnvironment) {
                unsetenv(name);
            }
            return encodeTables(decode());
        });
    }
    return runInChildren(works, budgetFor(imageSize, timeLimit), started);
}

// Below a few megabytes a table decodes in tens of milliseconds, and another process
// would cost more than it saves.
constexpr std::size_t kImageBytesPerShare = 4 * kMiB;

std::size_t usableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<std::size_t>(std::max(CPU_COUNT(&set), 1));
    }
    return std::max(std::thread::hardware_concurrency(), 1U);
}

// Appends the rows of `share` to `into`, which must have the same columns.
bool appendShare(Table& into, const Table& share) {
    if (share.columnCount() != into.columnCount()) {
        return false;
    }
    for (std::size_t i = 0; i < into.columnCount(); ++i) {
        const ColumnData& part = share.column(i);
        ColumnData& whole = into.column(i);
        if (part.name() != whole.name() || part.type() != whole.type() ||
            !whole.appendRowsOf(part)) {
            return false;
        }
    }
    return true;
}

// The table whose shares the children sent, in order, as one; null if any share is
// missing, malformed or not of that table.
std::shared_ptr<const Table> joinedShares(std::span<std::optional<std::string>> messages,
                                          std::string_view name) {
    std::shared_ptr<DecodedDatabase> whole;
    for (std::optional<std::string>& message : messages) {
        std::optional<DecodedDatabase> share = checkedTables(std::exchange(message, std::nullopt));
        if (!share || share->tables().size() != 1 || share->tables().front().name() != name) {
            return nullptr;
        }
        if (!whole) {
            whole = std::make_shared<DecodedDatabase>(std::move(*share));
        } else if (!appendShare(whole->tables().front(), share->tables().front())) {
            return nullptr;
        }
    }
    return whole ? std::shared_ptr<const Table>(whole, &whole->tables().front()) : nullptr;
}

}  // namespace

std::optional<std::vector<std::string>> readTableNamesInChild(std::span<std::byte> image,
                                                              std::chrono::milliseconds timeLimit) {
    // The catalog travels as tables without columns.
    const std::vector<Decode> readCatalog = {[&] {
        DecodedDatabase tables;
        for (std::string& name : readJetTableNames(image)) {
            tables.addTable(std::move(name));
        }
        return tables;
    }};
    const auto catalog = checkedTables(
        std::move(messagesFromChildren(readCatalog, image.size(), timeLimit).front()));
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

std::size_t decodingShares(std::size_t imageSize) {
    // The table's own size is known only to libmdb, so the file's stands in for it.
    return std::clamp<std::size_t>(imageSize / kImageBytesPerShare, 1, usableProcessors());
}

std::vector<std::shared_ptr<const Table>> decodeTablesInChildren(
    std::span<std::byte> image, std::span<const TableRequest> tables,
    std::chrono::milliseconds timeLimit, std::size_t shares, const std::function<void()>& started) {
    const std::size_t count = std::max<std::size_t>(shares, 1);
    std::vector<Decode> decodes;
    for (const TableRequest& table : tables) {
        for (std::size_t index = 0; index < count; ++index) {
            decodes.emplace_back([image, tableIndex = table.index, index, count] {
                DecodedDatabase decoded;
                decoded.addTable({}) = decodeJetTable(image, tableIndex, PageShare{index, count});
                return decoded;
            });
        }
    }
    // One share at a time, each message freed once decoded, so that the memory the
    // decoding needs stays near the tables' own.
    std::vector<std::optional<std::string>> messages =
        messagesFromChildren(decodes, image.size(), timeLimit, started);
    std::vector<std::shared_ptr<const Table>> decoded;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        decoded.push_back(
            joinedShares(std::span(messages).subspan(t * count, count), tables[t].name));
    }
    return decoded;
}

}  // namespace orvanta::jet
