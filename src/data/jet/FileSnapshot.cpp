#include "FileSnapshot.h"

#include <system_error>

#include "IsolatedDecoder.h"

namespace orvanta::jet {

std::shared_ptr<FileSnapshot> FileSnapshot::read(std::vector<std::byte> image,
                                                 std::chrono::milliseconds timeLimit,
                                                 std::shared_ptr<JetEngineStatistics> statistics) {
    ++statistics->catalogReads;
    std::optional<std::vector<std::string>> names = readTableNamesInChild(image, timeLimit);
    if (!names) {
        return nullptr;
    }
    return std::make_shared<FileSnapshot>(std::move(image), std::move(*names), timeLimit,
                                          std::move(statistics));
}

FileSnapshot::FileSnapshot(std::vector<std::byte> image, std::vector<std::string> tableNames,
                           std::chrono::milliseconds timeLimit,
                           std::shared_ptr<JetEngineStatistics> statistics)
    : image_(std::move(image)),
      tableNames_(std::move(tableNames)),
      states_(tableNames_.size(), TableState::Pending),
      tablesLeft_(tableNames_.size()),
      timeLimit_(timeLimit),
      statistics_(std::move(statistics)) {}

std::shared_ptr<const Table> FileSnapshot::decodeTable(std::size_t tableIndex) {
    if (states_.at(tableIndex) == TableState::Damaged) {
        throw TableUnreadable(TableUnreadable::Cause::Damaged);
    }
    ++statistics_->tableDecodes;
    const bool lastPending = states_[tableIndex] == TableState::Pending && tablesLeft_ == 1;
    std::shared_ptr<const Table> table;
    try {
        // The children decoding the last table have their own copies of the bytes, so
        // the bytes can go as soon as those children run rather than once they are done.
        table = decodeTableInChildren(image_, tableIndex, tableNames_[tableIndex], timeLimit_,
                                      decodingShares(image_.size()), [&] {
                                          if (lastPending) {
                                              image_ = std::vector<std::byte>();
                                          }
                                      });
    } catch (const std::system_error&) {
        throw TableUnreadable(TableUnreadable::Cause::NoSystemResources);
    }
    if (states_[tableIndex] == TableState::Pending) {
        --tablesLeft_;
    }
    states_[tableIndex] = table ? TableState::Decoded : TableState::Damaged;
    if (!table) {
        throw TableUnreadable(TableUnreadable::Cause::Damaged);
    }
    return table;
}

}  // namespace orvanta::jet
