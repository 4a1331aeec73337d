// One version of a file as its first open found it, and the tables its catalog lists.
// Each table is decoded the first time a query names it, so a query pays only for its own
// tables; the first by the decoder that read the catalog, which waits for it. The decoders read the
// file again then, through this snapshot's own descriptor of it: an answer counts only while the
// file is still the version the catalog was read from, and a file changed on disk meanwhile is read
// afresh at the next open.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FileVersion.h"
#include "IsolatedDecoder.h"
#include "JetEngine.h"
#include "UniqueFd.h"
#include "data/Table.h"

namespace orvanta::jet {

// Why a table or a catalog could not be read; the caller names the file.
class TableUnreadable : public std::runtime_error {
  public:
    enum class Cause {
        Damaged,
        NoSystemResources,
        SystemRefused,
        Changed,
        CannotRead,
        DecoderMissing,
        Interrupted,  // the decoders were killed by another hand
        TookTooLong,  // a decoder stopped reading, or read past its time
    };
    explicit TableUnreadable(Cause cause) : std::runtime_error("table unreadable"), cause_(cause) {}
    Cause cause() const { return cause_; }

  private:
    Cause cause_;
};

// The description of `failure` for the user, about the file `fileName`.
std::string describe(const TableUnreadable& failure, std::string_view fileName);

class FileSnapshot {
  public:
    // Reads the catalog of the file that `fd` holds, which is of `version` and was opened
    // as `fileName` just now, in a decoder held to `limits`, as every later one. Throws
    // TableUnreadable.
    static std::shared_ptr<FileSnapshot> read(int fd, const std::string& fileName,
                                              const FileVersion& version,
                                              const JetEngineOptions& options, DecoderLimits limits,
                                              std::shared_ptr<JetEngineStatistics> statistics);

    // `catalog` was read from `file` and holds the decoder that read it, if it waits.
    FileSnapshot(UniqueFd file, const FileVersion& version, CatalogReading catalog,
                 const JetEngineOptions& options, DecoderLimits limits,
                 std::shared_ptr<JetEngineStatistics> statistics);

    const std::vector<std::string>& tableNames() const { return tableNames_; }

    // The table at `tableIndex` of tableNames(), decoded in decoders, with only the
    // `columns` it has (all of them when empty; see readJetTable); when the options say so,
    // together with every other table not decoded yet, each with the columns the options
    // name besides (every column when they name none). The query engine keeps what it
    // gets and asks again only for columns it lacks. Throws TableUnreadable; a damaged
    // table stays damaged without another decoder, any other failure (a decoder killed,
    // stopped or short of memory, a refusal of the system) is tried again at the next query.
    std::shared_ptr<const Table> decodeTable(std::size_t tableIndex,
                                             std::span<const std::string> columns = {});

  private:
    // The columns to decode of a table a query asks for by `columns`.
    std::vector<std::string> columnsToDecode(std::span<const std::string> columns) const;
    // Whether a table decoded along with another holds every column of `columns`.
    bool decodedAlongWith(std::span<const std::string> columns) const;
    // The tables this decode reads: the one asked for first, by `columns`.
    std::vector<TableRequest> tablesToDecode(std::size_t tableIndex,
                                             std::span<const std::string> columns) const;
    void keep(std::span<const TableRequest> tables, std::span<const TableDecoding> decoded);

    UniqueFd file_;
    FileVersion version_;
    std::vector<std::string> tableNames_;
    enum class TableState { Pending, Decoded, Damaged };

    std::vector<TableState> states_;
    std::vector<std::shared_ptr<const Table>> decodedAlong_;  // until asked for
    // The decoder that read the catalog, until the first decode: it answers the first
    // table asked without a start of its own.
    std::unique_ptr<WaitingChild> catalogDecoder_;
    bool everyTableTogether_;
    std::vector<std::string> columnsTogether_;  // empty: every column
    DecoderLimits limits_;
    std::shared_ptr<JetEngineStatistics> statistics_;
};

}  // namespace orvanta::jet
