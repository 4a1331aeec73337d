/*
 * Walks the rows of one query result with a cursor, `position_`, which stands on a row or, at the
 * row count, past the last one. Reads go through open(), which throws once the recordset is
 * closed, or atRecord(), which also needs a current row. Close() gives up the rows and the file's
 * lease together. Names already looked up are remembered, so even a const read by name changes the
 * object.
 */
#include "JetQueryRecordset.h"

#include <limits>
#include <new>

#include "JetMessages.h"
#include "data/EngineError.h"

namespace orvanta::jet {
namespace {

// A value read is a copy of its own, and resolving a name keeps it: either may not fit in
// the memory left.
template <typename Read>
auto withinMemory(const std::string& fileName, Read read) {
    // Only a lack of memory is translated; an EngineError thrown inside `read`, as for an unknown
    // field, passes through.
    try {
        return read();
    } catch (const std::bad_alloc&) {
        throw EngineError(messages::noSystemResources(fileName));
    }
}

}  // namespace

JetQueryRecordset::JetQueryRecordset(std::shared_ptr<FileLease> lease,
                                     std::unique_ptr<QueryResult> rows, std::string fileName)
    : lease_(std::move(lease)), rows_(std::move(rows)), fileName_(std::move(fileName)) {}

const QueryResult& JetQueryRecordset::open() const {
    // A null `rows_` is what marks the recordset as closed.
    if (!rows_) {
        throw EngineError(messages::recordsetClosed());
    }
    return *rows_;
}

const QueryResult& JetQueryRecordset::atRecord() const {
    const QueryResult& rows = open();
    // True for an empty result as well as past the end: with 3 rows, positions 0 to 2 are records
    // and 3 is not.
    if (position_ >= rows.rowCount()) {
        throw EngineError(messages::noCurrentRecord());
    }
    return rows;
}

std::int32_t JetQueryRecordset::RecordCount() const {
    const std::size_t count = open().rowCount();
    constexpr auto largest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    // A count too large for the return type gives 2147483647 instead of wrapping to a negative
    // number.
    return static_cast<std::int32_t>(count < largest ? count : largest);
}

void JetQueryRecordset::MoveFirst() {
    // Called for its check alone, so that a closed recordset throws.
    open();
    position_ = 0;
}

bool JetQueryRecordset::Eof() const {
    return position_ >= open().rowCount();
}

int JetQueryRecordset::columnNamed(const QueryResult& rows, std::string_view name) const {
    // A reader that walks the rows once per column asks for the same name row after row.
    if (lastResolved_ < resolvedNames_.size() && resolvedNames_[lastResolved_].first == name) {
        return resolvedNames_[lastResolved_].second;
    }
    // The member itself is the loop's counter, so it stays on the name found. When two names are
    // kept and neither matches, it stops at 2, the index the new entry gets below. Should adding
    // that entry throw, the bounds test above keeps the index from being used.
    for (lastResolved_ = 0; lastResolved_ < resolvedNames_.size(); ++lastResolved_) {
        if (resolvedNames_[lastResolved_].first == name) {
            return resolvedNames_[lastResolved_].second;
        }
    }
    const int column = rows.columnIndex(name);
    // A negative result for an unknown name is kept too, so asking again does not search the
    // result again.
    resolvedNames_.emplace_back(name, column);
    return column;
}

std::size_t JetQueryRecordset::selectedColumn(const QueryResult& rows,
                                              std::string_view name) const {
    const int column = columnNamed(rows, name);
    if (column < 0) {
        throw EngineError(messages::unknownField(name));
    }
    return static_cast<std::size_t>(column);
}

Field JetQueryRecordset::Fields(std::string_view name) const {
    return withinMemory(fileName_, [&] {
        // Checked before the name, so without a current row the error is about the record even if
        // the field is unknown too.
        const QueryResult& rows = atRecord();
        return Field{rows.value(position_, selectedColumn(rows, name))};
    });
}

// A view holds the result's table and rows, never lease_: the file stays locked only as
// long as the recordset is open.
TextsView JetQueryRecordset::FieldTexts(std::string_view name) {
    return withinMemory(fileName_, [&] {
        // Uses open() and not atRecord(): the texts are the whole column's, wherever the cursor
        // stands, and an empty result is no error.
        const QueryResult& rows = open();
        TextsView texts = rows.texts(selectedColumn(rows, name));
        // Moved to the end only once the texts are there, so a failure leaves the cursor where it
        // was. Afterwards Eof() is true until MoveFirst().
        position_ = rows.rowCount();
        return texts;
    });
}

void JetQueryRecordset::MoveNext() {
    // Throws at the end, so the cursor can reach the row count but never pass it.
    atRecord();
    ++position_;
}

// Closing twice does no harm, as resetting an empty pointer does nothing.
void JetQueryRecordset::Close() {
    rows_.reset();
    lease_.reset();
}

RowsIdentity JetQueryRecordset::rowsIdentity() const {
    // A closed recordset gives a default identity here instead of throwing.
    return rows_ ? rows_->rowsIdentity() : RowsIdentity();
}

std::size_t JetQueryRecordset::FieldCount() const {
    return open().columnNames().size();
}

// The reference points into the result's own names, so a caller that needs the name after Close()
// must copy it.
const std::string& JetQueryRecordset::FieldName(std::size_t column) const {
    const std::vector<std::string>& names = open().columnNames();
    if (column >= names.size()) {
        throw EngineError(messages::unknownField(std::to_string(column)));
    }
    return names[column];
}

FieldValue JetQueryRecordset::FieldValueAt(std::size_t column) const {
    const QueryResult& rows = atRecord();
    if (column >= rows.columnNames().size()) {
        throw EngineError(messages::unknownField(std::to_string(column)));
    }
    return withinMemory(fileName_, [&] { return rows.value(position_, column); });
}

}  // namespace orvanta::jet
