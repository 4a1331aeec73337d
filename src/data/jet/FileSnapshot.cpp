#include "FileSnapshot.h"

#include <algorithm>
#include <system_error>

namespace orvanta::jet {

std::shared_ptr<FileSnapshot> FileSnapshot::read(std::vector<std::byte> image,
                                                 const JetEngineOptions& options,
                                                 std::chrono::milliseconds timeLimit,
                                                 std::shared_ptr<JetEngineStatistics> statistics) {
    ++statistics->catalogReads;
    std::optional<std::vector<std::string>> names = readTableNamesInChild(image, timeLimit);
    if (!names) {
        return nullptr;
    }
    return std::make_shared<FileSnapshot>(std::move(image), std::move(*names), options, timeLimit,
                                          std::move(statistics));
}

FileSnapshot::FileSnapshot(std::vector<std::byte> image, std::vector<std::string> tableNames,
                           const JetEngineOptions& options, std::chrono::milliseconds timeLimit,
                           std::shared_ptr<JetEngineStatistics> statistics)
    : image_(std::move(image)),
      tableNames_(std::move(tableNames)),
      states_(tableNames_.size(), TableState::Pending),
      decodedAlong_(tableNames_.size()),
      tablesLeft_(tableNames_.size()),
      everyTableTogether_(options.decodeEveryTableTogether),
      timeLimit_(timeLimit),
      statistics_(std::move(statistics)) {}

std::vector<TableRequest> FileSnapshot::tablesToDecode(std::size_t tableIndex) const {
    std::vector<TableRequest> tables = {{tableIndex, tableNames_[tableIndex]}};
    for (std::size_t other = 0; everyTableTogether_ && other < tableNames_.size(); ++other) {
        if (other != tableIndex && states_[other] == TableState::Pending) {
            tables.push_back({other, tableNames_[other]});
        }
    }
    return tables;
}

std::shared_ptr<const Table> FileSnapshot::decodeTable(std::size_t tableIndex) {
    if (states_.at(tableIndex) == TableState::Damaged) {
        throw TableUnreadable(TableUnreadable::Cause::Damaged);
    }
    if (decodedAlong_[tableIndex]) {
        return std::move(decodedAlong_[tableIndex]);
    }
    const std::vector<TableRequest> tables = tablesToDecode(tableIndex);
    const bool lastPending =
        states_[tableIndex] == TableState::Pending && tables.size() == tablesLeft_;
    statistics_->tableDecodes += tables.size();
    // The tables share the processors; each table's children read a share of its pages.
    const std::size_t shares =
        std::max<std::size_t>(decodingShares(image_.size()) / tables.size(), 1);
    std::vector<std::shared_ptr<const Table>> decoded;
    try {
        // The children decoding the last tables have their own copies of the bytes, so
        // the bytes can go as soon as those children run rather than once they are done.
        decoded = decodeTablesInChildren(image_, tables, timeLimit_, shares, [&] {
            if (lastPending) {
                image_ = std::vector<std::byte>();
            }
        });
    } catch (const std::system_error&) {
        throw TableUnreadable(TableUnreadable::Cause::NoSystemResources);
    }
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const std::size_t index = tables[i].index;
        if (states_[index] == TableState::Pending) {
            --tablesLeft_;
        }
        states_[index] = decoded[i] ? TableState::Decoded : TableState::Damaged;
        if (i > 0) {
            decodedAlong_[index] = decoded[i];
        }
    }
    if (!decoded.front()) {
        throw TableUnreadable(TableUnreadable::Cause::Damaged);
    }
    return decoded.front();
}

}  // namespace orvanta::jet
