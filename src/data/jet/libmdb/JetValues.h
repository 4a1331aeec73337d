// One column's value in the row libmdb has just fetched, as the engine keeps it: numbers
// from their raw bytes, exact and free of the locale; dates as "YYYY-MM-DD HH:MM:SS";
// texts as JetTextValues decoded them, or libmdb's text made well-formed; yes/no as 1 or
// 0; a complex column as the id of its values; the kinds the reader cannot decode as null
// in an unreadable column.
#pragma once

#include "LibMdb.h"
#include "data/ColumnBuilder.h"

namespace orvanta::jet {

// How the engine keeps a column of this Jet type: Unreadable for OLE objects, binary
// data, extended dates and any type this reader does not know.
ColumnType storageType(int jetType);

// Whether values of this Jet type take a fixed number of bytes in a row.
bool hasFixedSize(int jetType);

// Appends the value to `target`, whose type storageType gave. The raw bytes are read from
// the handle's page buffer, where they stay only until libmdb reads another page. Texts,
// memos and replication ids are appended here only when null: the reader appends their
// text itself.
void appendJetValue(const MdbHandle& mdb, const MdbColumn& column, bool isNull,
                    ColumnBuilder& target);

}  // namespace orvanta::jet
