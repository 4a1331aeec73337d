// The database engine as the window's handlers use it: open a file, run a query with
// bound parameters, walk its rows. Every failure is raised as EngineError.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CacheContract.h"
#include "FieldValue.h"
#include "TextList.h"
#include "TextsView.h"

namespace orvanta {

struct Field {
    FieldValue Value;
};

class Recordset {
  public:
    virtual ~Recordset() = default;
    virtual std::int32_t RecordCount() const = 0;
    virtual void MoveFirst() = 0;
    // True once the position is past the last row.
    virtual bool Eof() const = 0;
    // The value of the current row's column, by its bare name.
    virtual Field Fields(std::string_view name) const = 0;
    // The same column's text as FieldValue::toText gives it ("" for null), without making
    // a value of it: readers copy every cell of a search's rows, and an engine that holds
    // the texts can hand out a view of its own. The view lives until the recordset moves or
    // closes, or `scratch` changes, which may hold it.
    virtual std::string_view FieldText(std::string_view name, std::string& scratch) const {
        scratch = Fields(name).Value.toText();
        return scratch;
    }
    // Every row's text of the column, as FieldText gives them, appended to `into` in the
    // recordset's order; the position ends past the last row. An engine that knows where
    // the rows lie can read them in the order that suits its memory.
    virtual void AppendFieldTexts(std::string_view name, TextList& into) {
        std::string scratch;
        for (MoveFirst(); !Eof(); MoveNext()) {
            into.push_back(FieldText(name, scratch));
        }
    }
    // The same texts as AppendFieldTexts gives, as a view of the engine's own column
    // instead of a copy of it, or nothing when the engine cannot hand one out (a
    // column made of others, numbers, an engine that holds no texts): the caller then
    // reads them with AppendFieldTexts. The view keeps what it reads alive after the
    // recordset and its connection close, but no lock on the file. The position ends past
    // the last row either way.
    virtual std::optional<TextsView> FieldTextsView(std::string_view /*name*/) {
        return std::nullopt;
    }
    virtual void MoveNext() = 0;
    virtual void Close() = 0;
    // Shared by every recordset over the very same rows; unknown when the engine cannot
    // tell. A reader may keep what it made of a recordset's rows and use it again for the
    // next recordset with the same identity (see CacheContract.h).
    virtual RowsIdentity rowsIdentity() const { return {}; }
};

class Database {
  public:
    virtual ~Database() = default;
    // Runs `queryText`, whose `?` placeholders take `parameters` by position. The
    // recordset keeps this connection usable until it is closed, even when the
    // Database object has been closed or released meanwhile.
    virtual std::unique_ptr<Recordset> OpenRecordset(std::string_view queryText,
                                                     const std::vector<FieldValue>& parameters) = 0;
    virtual void Close() = 0;
};

class DatabaseEngine {
  public:
    virtual ~DatabaseEngine() = default;
    virtual std::shared_ptr<Database> OpenDatabase(const std::string& fileName, bool exclusive,
                                                   bool readOnly) = 0;
};

}  // namespace orvanta
