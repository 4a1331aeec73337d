/*
 * Opens a database file for querying in a fixed order: open it, take its lease, look for tables
 * kept for the same version, and only then check the header and read the catalog through a
 * snapshot. Rows are decoded later, when the query engine calls the functions that readCatalog()
 * hands it. Options, cache and statistics live in one State, while a connection shares ownership
 * of its lease and tables. Errors of the lower layers become EngineErrors that carry the file's
 * name.
 */
#include "JetEngine.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <utility>

#include "DecodedFileCache.h"
#include "DecoderProtocol.h"
#include "FileLockRegistry.h"
#include "FileSnapshot.h"
#include "JetConnection.h"
#include "JetFileAccess.h"
#include "JetMessages.h"
#include "data/EngineError.h"

namespace orvanta {
namespace {

// A file changed by another program while it is read is read again, a few times.
constexpr int kReadAttempts = 3;

// The limit on a decoding's whole time: the protocol's (DecoderProtocol.h, step 6) unless
// the options set one.
std::chrono::milliseconds decodeTimeLimit(const JetEngineOptions& options, std::size_t imageSize) {
    // Zero or less counts as unset, so the limit then comes from the size.
    if (options.decodeTimeLimit.count() > 0) {
        return options.decodeTimeLimit;
    }
    return jet::decoder::hardTimeLimit(imageSize);
}

jet::DecoderLimits decoderLimits(const JetEngineOptions& options, std::size_t imageSize) {
    const std::chrono::milliseconds total = decodeTimeLimit(options, imageSize);
    // The stall limit never exceeds the total: with a total of 5 s and a stall limit of 8 s,
    // std::min gives 5 s for both.
    const std::chrono::milliseconds stall =
        options.decodeStallLimit.count() > 0 ? options.decodeStallLimit : jet::decoder::kStallLimit;
    return {total, options.decoderMemoryLimit, std::min(stall, total), options.decoderProgram,
            options.longReadListener};
}

std::shared_ptr<jet::FileLease> lockFile(jet::UniqueFd fd, const std::string& fileName,
                                         bool exclusive) {
    // Taken before the move below, after which `fd` no longer owns the descriptor.
    const struct stat status = jet::fileStatus(fd.get(), fileName);
    try {
        return jet::leaseFile(std::move(fd), status, exclusive);
    } catch (const jet::FileInUse&) {
        throw EngineError(jet::messages::inUse(fileName));
    }
}

// The program looked for its file in several folders: a missing file names them all.
jet::UniqueFd openDatabaseFile(const std::string& fileName, const JetEngineOptions& options) {
    try {
        return jet::openDatabaseFile(fileName);
    } catch (const jet::FileMissing&) {
        // FileMissing is itself an EngineError that names the file alone, so without folders it
        // passes on as it is. With folders it is replaced by a plain EngineError, which a caller
        // can no longer catch as FileMissing.
        if (options.missingFileFolders.empty()) {
            throw;
        }
        throw EngineError(
            jet::messages::fileMissingFromFolders(fileName, options.missingFileFolders));
    }
}

}  // namespace

struct JetEngine::State {
    JetEngineOptions options;
    jet::DecodedFileCache cache;
    // Shared with the snapshots, which queries may use after the engine is gone.
    std::shared_ptr<JetEngineStatistics> statistics = std::make_shared<JetEngineStatistics>();

    // Makes the queryable tables from a snapshot of one version. The functions passed on capture
    // the snapshot's shared pointer by value, so it lives as long as one of them does, even after
    // this call returns.
    std::shared_ptr<const QueryableDatabase> readCatalog(int fd, const std::string& fileName,
                                                         const jet::FileVersion& version) {
        const auto size = static_cast<std::size_t>(version.size);
        auto snapshot = jet::FileSnapshot::read(fd, fileName, version, options,
                                                decoderLimits(options, size), statistics);
        // Whole tables are decoded only when all are wanted together and no columns are listed.
        // With a list, or with the option off, the queries' columns decide, through the second
        // form.
        if (options.decodeEveryTableTogether && options.columnsDecodedTogether.empty()) {
            return makeQueryable(
                snapshot->tableNames(),
                [snapshot](std::size_t tableIndex) { return snapshot->decodeTable(tableIndex); },
                options.caching);
        }
        // A column list set without decodeEveryTableTogether has no effect: an empty one is passed
        // in its place.
        return makeQueryableByColumns(
            snapshot->tableNames(),
            [snapshot](std::size_t tableIndex, std::span<const std::string> columns) {
                return snapshot->decodeTable(tableIndex, columns);
            },
            options.caching,
            options.decodeEveryTableTogether ? options.columnsDecodedTogether
                                             : std::vector<std::string>{});
    }

    // Null sends tablesOf() on to read the file.
    std::shared_ptr<const QueryableDatabase> keptTables(const jet::FileVersion& version) {
        return options.caching == Caching::On ? cache.find(version) : nullptr;
    }

    // The tables of the file `fd` holds now: kept from an earlier open of the same
    // version, or read afresh.
    std::shared_ptr<const QueryableDatabase> tablesOf(int fd, const std::string& fileName) {
        for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
            // Taken again at each attempt, so the version that guides the reading, and that the
            // cache is keyed by, is the file's latest. A file that changes during attempts 0, 1
            // and 2 ends in the error after the loop.
            const struct stat status = jet::fileStatus(fd, fileName);
            const jet::FileVersion version = jet::FileVersion::of(status);
            if (auto kept = keptTables(version)) {
                return kept;
            }
            jet::requireJetHeader(fd, status, fileName);
            try {
                auto tables = readCatalog(fd, fileName, version);
                // Stored only once the catalog has been read, so a failed attempt leaves nothing
                // in the cache.
                if (options.caching == Caching::On) {
                    cache.store(version, tables);
                }
                return tables;
            } catch (const jet::TableUnreadable& failure) {
                // Only a change of the file leads to another attempt; another cause would not go
                // away by reading again, and ends the open here.
                if (failure.cause() != jet::TableUnreadable::Cause::Changed) {
                    throw EngineError(jet::describe(failure, fileName));
                }
            }
        }
        throw EngineError(jet::messages::changedWhileReading(fileName));
    }
};

JetEngine::JetEngine(JetEngineOptions options) : state_(std::make_unique<State>()) {
    state_->options = std::move(options);
}

// Defined here because deleting a State needs its full definition, which the header lacks.
JetEngine::~JetEngine() = default;

std::shared_ptr<Database> JetEngine::OpenDatabase(const std::string& fileName, bool exclusive,
                                                  bool /*readOnly*/) {
    return OpenJetDatabase(fileName, exclusive);
}

std::shared_ptr<JetDatabase> JetEngine::OpenJetDatabase(const std::string& fileName,
                                                        bool exclusive) {
    try {
        // The lease comes before the reading, which uses the lease's own descriptor. If tablesOf()
        // throws, this local pointer lets go of the lease.
        std::shared_ptr<jet::FileLease> lease =
            lockFile(openDatabaseFile(fileName, state_->options), fileName, exclusive);
        return std::make_shared<jet::JetConnection>(lease, state_->tablesOf(lease->fd(), fileName),
                                                    fileName);
    } catch (const std::bad_alloc&) {
        // Covers the whole open, from the descriptor to the connection. An EngineError passes
        // through unchanged.
        throw EngineError(jet::messages::noSystemResources(fileName));
    }
}

// A copy of the counts as they stand: later decodes show only in a new call.
JetEngineStatistics JetEngine::statistics() const {
    return *state_->statistics;
}

}  // namespace orvanta
