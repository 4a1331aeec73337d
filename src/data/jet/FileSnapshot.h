// The bytes of one version of a file as its first open read them, and the tables its
// catalog lists. Each table is decoded from these bytes the first time a query names
// it, so a query pays only for its own tables, and a file changed on disk meanwhile is
// seen only at the next open. The bytes go once the decoding of every table has started.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "IsolatedDecoder.h"
#include "JetEngine.h"
#include "Table.h"

namespace orvanta::jet {

// Why a table could not be decoded; the connection that ran the query names the file.
class TableUnreadable : public std::runtime_error {
  public:
    enum class Cause { Damaged, NoSystemResources };
    explicit TableUnreadable(Cause cause) : std::runtime_error("table unreadable"), cause_(cause) {}
    Cause cause() const { return cause_; }

  private:
    Cause cause_;
};

class FileSnapshot {
  public:
    // Reads the catalog in a child: nothing when the file is damaged. Throws
    // std::system_error when no child can be started.
    static std::shared_ptr<FileSnapshot> read(std::vector<std::byte> image,
                                              const JetEngineOptions& options,
                                              std::chrono::milliseconds timeLimit,
                                              std::shared_ptr<JetEngineStatistics> statistics);

    FileSnapshot(std::vector<std::byte> image, std::vector<std::string> tableNames,
                 const JetEngineOptions& options, std::chrono::milliseconds timeLimit,
                 std::shared_ptr<JetEngineStatistics> statistics);

    const std::vector<std::string>& tableNames() const { return tableNames_; }

    // The table at `tableIndex` of tableNames(), decoded in children (with every other
    // table not decoded yet, when the options say so); asked once per table, as the query
    // engine keeps what it gets. Throws TableUnreadable; a damaged table stays damaged
    // without another child.
    std::shared_ptr<const Table> decodeTable(std::size_t tableIndex);

  private:
    // The tables this decode reads: the one asked for first.
    std::vector<TableRequest> tablesToDecode(std::size_t tableIndex) const;

    std::vector<std::byte> image_;
    std::vector<std::string> tableNames_;
    enum class TableState { Pending, Decoded, Damaged };

    std::vector<TableState> states_;
    std::vector<std::shared_ptr<const Table>> decodedAlong_;  // until asked for
    std::size_t tablesLeft_;                                  // still pending
    bool everyTableTogether_;
    std::chrono::milliseconds timeLimit_;
    std::shared_ptr<JetEngineStatistics> statistics_;
};

}  // namespace orvanta::jet
