// The database engine as the window's handlers use it: open a file, run a query with
// bound parameters, walk its rows. Every failure is raised as EngineError.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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
    // Every row's text of the column, as FieldValue::toText gives it ("" for null), in the
    // recordset's order; the position ends past the last row. Readers take a search's rows
    // a column at a time: an engine that holds the texts hands out a view of its own column,
    // not a copy, which keeps what it reads alive after the recordset and its connection
    // close (but holds no lock on the file), and reads what it must copy (numbers) in the
    // order that suits its memory, into a list handed to the view whole.
    virtual TextsView FieldTexts(std::string_view name) {
        TextList texts;
        for (MoveFirst(); !Eof(); MoveNext()) {
            texts.push_back(Fields(name).Value.toText());
        }
        return TextsView(std::move(texts));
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
