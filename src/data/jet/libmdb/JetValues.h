// One column's value in the row libmdb has just fetched, as the engine keeps it: numbers
// from their raw bytes, exact and free of the locale; dates as "YYYY-MM-DD HH:MM:SS";
// texts as JetTextValues decoded them, or libmdb's text made well-formed; yes/no as 1 or
// 0; OLE objects and binary data as null.
#pragma once

#include <string_view>

#include "LibMdb.h"
#include "Table.h"

namespace orvanta::jet {

// How the engine keeps a column of this Jet type.
ColumnType storageType(int jetType);

// Whether values of this Jet type take a fixed number of bytes in a row.
bool hasFixedSize(int jetType);

// Appends the value to `target`, whose type storageType gave. The raw bytes are read from
// the handle's page buffer, where they stay only until libmdb reads another page;
// `libmdbText` is the text made of the value: for texts and memos JetTextValues' UTF-8,
// for replication ids and NUMERICs libmdb's; empty for the other types.
void appendJetValue(const MdbHandle& mdb, const MdbColumn& column, std::string_view libmdbText,
                    bool isNull, ColumnData& target);

}  // namespace orvanta::jet
