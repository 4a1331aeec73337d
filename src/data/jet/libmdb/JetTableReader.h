// Reads one table through libmdb into a columnar Table.
#pragma once

#include <span>
#include <string_view>

#include "LibMdb.h"
#include "Table.h"

namespace orvanta::jet {

// libmdb copies every text value into a bind buffer of this size and cuts it there;
// 64 KiB keeps tens of thousands of characters of a memo, and keeps the allocation libmdb
// makes for every text value cheap.
constexpr std::size_t kBindSize = 64 * 1024;

// Appends the columns named in `onlyColumns` (all of them when it is empty) and every
// row of the table that `entry` locates to `into`. Throws JetDecodeError when the table
// cannot be read to its end.
void readJetTable(MdbHandle* mdb, MdbCatalogEntry& entry, Table& into,
                  std::span<const std::string_view> onlyColumns = {});

}  // namespace orvanta::jet
