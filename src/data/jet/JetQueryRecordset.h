// The rows of one query, walked the way the program's readers walk them. It holds its
// own lease on the file, so it stays usable after its connection is closed.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FileLockRegistry.h"
#include "JetEngine.h"
#include "data/query/QueryEngine.h"

namespace orvanta::jet {

class JetQueryRecordset final : public JetRecordset {
  public:
    // `fileName` as the program named the file, for the messages.
    JetQueryRecordset(std::shared_ptr<FileLease> lease, std::unique_ptr<QueryResult> rows,
                      std::string fileName);

    std::int32_t RecordCount() const override;
    void MoveFirst() override;
    bool Eof() const override;
    Field Fields(std::string_view name) const override;
    TextsView FieldTexts(std::string_view name) override;
    void MoveNext() override;
    void Close() override;
    RowsIdentity rowsIdentity() const override;

    std::size_t FieldCount() const override;
    const std::string& FieldName(std::size_t column) const override;
    FieldValue FieldValueAt(std::size_t column) const override;

  private:
    const QueryResult& open() const;
    const QueryResult& atRecord() const;
    int columnNamed(const QueryResult& rows, std::string_view name) const;
    // Throws EngineError for a name the query did not select.
    std::size_t selectedColumn(const QueryResult& rows, std::string_view name) const;

    std::shared_ptr<FileLease> lease_;
    std::unique_ptr<QueryResult> rows_;  // null once closed
    std::string fileName_;
    std::size_t position_ = 0;
    // Names already resolved to their column: readers ask for the same dozen names on every
    // row, and resolving one compares it with every selected column.
    mutable std::vector<std::pair<std::string, int>> resolvedNames_;
    mutable std::size_t lastResolved_ = 0;  // the name asked for last
};

}  // namespace orvanta::jet
