// One successful open of a file: its tables and this connection's hold on the file's
// lock.
#pragma once

#include <memory>
#include <string>

#include "FileLockRegistry.h"
#include "JetEngine.h"
#include "data/query/QueryEngine.h"

namespace orvanta::jet {

class JetConnection final : public JetDatabase {
  public:
    JetConnection(std::shared_ptr<FileLease> lease, std::shared_ptr<const QueryableDatabase> tables,
                  std::string fileName);

    std::unique_ptr<Recordset> OpenRecordset(std::string_view queryText,
                                             const std::vector<FieldValue>& parameters) override;
    std::unique_ptr<JetRecordset> OpenJetRecordset(
        std::string_view queryText, const std::vector<FieldValue>& parameters) override;
    // Releases the tables and the lock; the recordsets opened through it keep theirs.
    void Close() override;

  private:
    std::shared_ptr<FileLease> lease_;
    std::shared_ptr<const QueryableDatabase> tables_;  // null once closed
    std::string fileName_;                             // as the program named it, for the messages
};

}  // namespace orvanta::jet
