/*
 * Reads the table names and the rows of one version of a database file through decoder processes,
 * and turns their failures into TableUnreadable with a cause. FileSnapshot::read() opens the file
 * anew, has the catalog decoded and builds the snapshot; decodeTable() then works on tables by
 * their index in that catalog. After each run of decoders the file is compared with the expected
 * version before any verdict counts, so a changed file is not taken for a damaged one. The
 * snapshot remembers each table's state and holds tables decoded beside another until they are
 * asked for. decodeTable() changes both without taking a lock, so calls on one snapshot must not
 * overlap.
 */
#include "FileSnapshot.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "DecoderProgram.h"
#include "JetFileAccess.h"
#include "JetMessages.h"

namespace orvanta::jet {
namespace {

// A descriptor of its own for the file held open as `fd`, opened again by the name that
// open used: a new open of the file, not a copy of `fd`, so that the locks on `fd` go
// with the last connection however long this snapshot is kept. Not through /proc, which a
// container may lack; a name that no longer names the file held means the file changed.
UniqueFd reopened(int fd, const std::string& fileName) {
    UniqueFd copy = openReadOnly(fileName);
    if (!copy.valid()) {
        // A name that has gone counts as a change of the file, a shortage of memory or descriptors
        // as the machine's; other errors, such as EACCES, say only that the file cannot be read.
        switch (errno) {
            case ENOENT:
            case ENOTDIR:
                throw TableUnreadable(TableUnreadable::Cause::Changed);
            case ENOMEM:
            case EMFILE:
            case ENFILE:
                throw TableUnreadable(TableUnreadable::Cause::NoSystemResources);
            default:
                throw TableUnreadable(TableUnreadable::Cause::CannotRead);
        }
    }
    struct stat held {};
    struct stat named {};
    if (fstat(fd, &held) != 0 || fstat(copy.get(), &named) != 0) {
        throw TableUnreadable(TableUnreadable::Cause::CannotRead);
    }
    // An inode number is unique only within its device, so both must match. This catches another
    // file renamed over the name since `fd` was opened; the held file's inode cannot be reused
    // while `fd` keeps it open.
    if (held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        throw TableUnreadable(TableUnreadable::Cause::Changed);
    }
    return copy;
}

bool namesColumn(std::span<const std::string> names, std::string_view column) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return equalsIgnoringAsciiCase(name, column);
    });
}

bool stillVersion(int fd, const FileVersion& version) {
    struct stat status {};
    return fstat(fd, &status) == 0 && FileVersion::of(status) == version;
}

// Why a verdict other than Decoded leaves the table unread, once the file is known to be
// unchanged.
TableUnreadable::Cause causeOf(DecodeVerdict verdict) {
    switch (verdict) {
        case DecodeVerdict::OutOfMemory:
            return TableUnreadable::Cause::NoSystemResources;
        case DecodeVerdict::ReadFailed:
            return TableUnreadable::Cause::CannotRead;
        case DecodeVerdict::Refused:
            return TableUnreadable::Cause::SystemRefused;
        case DecodeVerdict::Interrupted:
            return TableUnreadable::Cause::Interrupted;
        case DecodeVerdict::TimedOut:
            return TableUnreadable::Cause::TookTooLong;
        case DecodeVerdict::OtherDecoder:
            return TableUnreadable::Cause::DecoderMissing;
        // Damaged lands here, and so would Decoded: callers must rule that one out first.
        default:
            return TableUnreadable::Cause::Damaged;
    }
}

// Runs `work` and returns its result, translating the two failures that come as exceptions rather
// than as verdicts. Any other exception passes through unchanged.
template <typename Work>
auto inDecoders(Work work) {
    try {
        return work();
    } catch (const DecoderMissing&) {
        throw TableUnreadable(TableUnreadable::Cause::DecoderMissing);
    } catch (const std::system_error&) {
        throw TableUnreadable(TableUnreadable::Cause::NoSystemResources);
    }
}

}  // namespace

// Without a default label the compiler can warn when a new cause has no message. Damaged leaves
// the switch and shares the final return.
std::string describe(const TableUnreadable& failure, std::string_view fileName) {
    switch (failure.cause()) {
        case TableUnreadable::Cause::NoSystemResources:
            return messages::noSystemResources(fileName);
        case TableUnreadable::Cause::SystemRefused:
            return messages::systemRefused(fileName);
        case TableUnreadable::Cause::Changed:
            return messages::changedWhileReading(fileName);
        case TableUnreadable::Cause::CannotRead:
            return messages::cannotRead(fileName);
        case TableUnreadable::Cause::DecoderMissing:
            return messages::decoderMissing(fileName);
        case TableUnreadable::Cause::Interrupted:
            return messages::readingInterrupted(fileName);
        case TableUnreadable::Cause::TookTooLong:
            return messages::readingTookTooLong(fileName);
        case TableUnreadable::Cause::Damaged:
            break;
    }
    return messages::damaged(fileName);
}

// The catalog read is counted before anything can fail, so failed attempts count too.
std::shared_ptr<FileSnapshot> FileSnapshot::read(int fd, const std::string& fileName,
                                                 const FileVersion& version,
                                                 const JetEngineOptions& options,
                                                 DecoderLimits limits,
                                                 std::shared_ptr<JetEngineStatistics> statistics) {
    ++statistics->catalogReads;
    UniqueFd file = reopened(fd, fileName);
    const auto size = static_cast<std::uint64_t>(version.size);
    CatalogReading catalog =
        inDecoders([&] { return readTableNamesInChild(file.get(), size, limits); });
    // Checked before the verdict: a file rewritten during the reading can look damaged, and must
    // be reported as changed.
    if (!stillVersion(file.get(), version)) {
        throw TableUnreadable(TableUnreadable::Cause::Changed);
    }
    if (catalog.verdict != DecodeVerdict::Decoded) {
        throw TableUnreadable(causeOf(catalog.verdict));
    }
    return std::make_shared<FileSnapshot>(std::move(file), version, std::move(catalog), options,
                                          std::move(limits), std::move(statistics));
}

// states_ and decodedAlong_ get one entry per catalog name, so a table's index serves all three.
// Their sizes come from tableNames_, which must therefore be declared before them in the class:
// members are initialised in declaration order, not in the order of this list.
FileSnapshot::FileSnapshot(UniqueFd file, const FileVersion& version, CatalogReading catalog,
                           const JetEngineOptions& options, DecoderLimits limits,
                           std::shared_ptr<JetEngineStatistics> statistics)
    : file_(std::move(file)),
      version_(version),
      tableNames_(std::move(catalog.tableNames)),
      states_(tableNames_.size(), TableState::Pending),
      decodedAlong_(tableNames_.size()),
      catalogDecoder_(std::move(catalog.decoder)),
      everyTableTogether_(options.decodeEveryTableTogether),
      columnsTogether_(options.columnsDecodedTogether),
      limits_(std::move(limits)),
      statistics_(std::move(statistics)) {}

// An empty list means every column, both in the request and in the result. With columnsTogether_
// {Id, Name}, a request for {name, Price} gives {Id, Name, Price}: `name` matches despite its case
// and is not added twice.
std::vector<std::string> FileSnapshot::columnsToDecode(std::span<const std::string> columns) const {
    if (!everyTableTogether_) {
        return {columns.begin(), columns.end()};
    }
    if (columnsTogether_.empty() || columns.empty()) {
        return {};
    }
    std::vector<std::string> wanted = columnsTogether_;
    for (const std::string& column : columns) {
        if (!namesColumn(wanted, column)) {
            wanted.push_back(column);
        }
    }
    return wanted;
}

// Whether a table decoded beside another has all the columns now wanted. With columnsTogether_
// empty it was decoded whole and serves any request; otherwise an empty request, which wants every
// column, needs a new decoding.
bool FileSnapshot::decodedAlongWith(std::span<const std::string> columns) const {
    return columnsTogether_.empty() ||
           (!columns.empty() &&
            std::all_of(columns.begin(), columns.end(),
                        [&](const auto& column) { return namesColumn(columnsTogether_, column); }));
}

// The table asked for always comes first; keep() and decodeTable() rely on that. Only Pending
// tables join it, so one already decoded or known to be damaged is not decoded again for another's
// sake.
std::vector<TableRequest> FileSnapshot::tablesToDecode(std::size_t tableIndex,
                                                       std::span<const std::string> columns) const {
    std::vector<TableRequest> tables = {{tableIndex, tableNames_[tableIndex], columns}};
    for (std::size_t other = 0; everyTableTogether_ && other < tableNames_.size(); ++other) {
        if (other != tableIndex && states_[other] == TableState::Pending) {
            tables.push_back({other, tableNames_[other], columnsTogether_});
        }
    }
    return tables;
}

// Only damage is kept: a lack of memory or time, a refusal of the system, a decoder
// killed, or a failed read, may pass.
void FileSnapshot::keep(std::span<const TableRequest> tables,
                        std::span<const TableDecoding> decoded) {
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const std::size_t index = tables[i].index;
        // Any other verdict leaves the state as it was, so a Pending table joins the next decoding
        // again.
        if (decoded[i].verdict == DecodeVerdict::Decoded) {
            states_[index] = TableState::Decoded;
        } else if (decoded[i].verdict == DecodeVerdict::Damaged) {
            states_[index] = TableState::Damaged;
        }
        if (decoded[i].table) {
            statistics_->decodedColumns += decoded[i].table->columnCount();
        }
        // Entry 0 goes straight to the caller and is not held here.
        if (i > 0 && decoded[i].table) {
            decodedAlong_[index] = decoded[i].table;
        }
    }
}

std::shared_ptr<const Table> FileSnapshot::decodeTable(std::size_t tableIndex,
                                                       std::span<const std::string> columns) {
    // at() throws std::out_of_range for an index outside the catalog; the unchecked accesses below
    // depend on it.
    if (states_.at(tableIndex) == TableState::Damaged) {
        throw TableUnreadable(TableUnreadable::Cause::Damaged);
    }
    if (decodedAlong_[tableIndex] && decodedAlongWith(columns)) {
        // The move empties the slot, so the snapshot does not keep the rows in memory; asking for
        // this table again decodes it anew.
        return std::move(decodedAlong_[tableIndex]);
    }
    // A table held with too few columns is let go before the decoding, not kept in memory beside
    // its replacement.
    decodedAlong_[tableIndex].reset();
    const std::vector<std::string> wanted = columnsToDecode(columns);
    const std::vector<TableRequest> tables = tablesToDecode(tableIndex, wanted);
    statistics_->tableDecodes += tables.size();
    // With 8 shares for the file, 3 tables get 2 each; 10 tables would get 8 / 10 = 0, which is
    // raised to 1.
    const auto size = static_cast<std::uint64_t>(version_.size);
    // The tables share the processors; each table's decoders read a share of its pages.
    const std::size_t shares = std::max<std::size_t>(decodingShares(size) / tables.size(), 1);
    const std::vector<TableDecoding> decoded = inDecoders([&] {
        return decodeTablesInChildren(file_.get(), size, tables, limits_, shares,
                                      std::move(catalogDecoder_));
    });
    // What the decoders read is this version only if the file is still it.
    if (!stillVersion(file_.get(), version_)) {
        throw TableUnreadable(TableUnreadable::Cause::Changed);
    }
    keep(tables, decoded);
    // Only the table asked for decides this call. A failure of one decoded beside it shows when
    // that table is itself requested.
    if (decoded.front().verdict != DecodeVerdict::Decoded) {
        throw TableUnreadable(causeOf(decoded.front().verdict));
    }
    return decoded.front().table;
}

}  // namespace orvanta::jet
