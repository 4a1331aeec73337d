// Reads one table through libmdb into a columnar Table.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "LibMdb.h"
#include "data/Table.h"
#include "data/jet/PageShare.h"

namespace orvanta::jet {

// libmdb converts every text value into a buffer of this size and cuts it there; 64 KiB
// keeps tens of thousands of characters of a memo, and keeps the allocation libmdb makes
// for every memo cheap.
constexpr std::size_t kBindSize = std::size_t{64} * 1024;

// What a read does with a name of `onlyColumns` that the table lacks: the catalog needs
// all of its columns; a query's names are of all its tables, and a table keeps those it
// has, or its first column when it has none of them, so that its rows still count.
enum class MissingColumns { Refused, Skipped };

// Sets up a freshly opened handle for readJetTable: its bind size and its date format.
void prepareForReading(MdbHandle* mdb);

// Appends the columns named in `onlyColumns` (all of them when it is empty) and every
// row of the share of the table that `entry` locates to `into`. Throws JetDecodeError
// when the share cannot be read to its end.
void readJetTable(MdbHandle* mdb, MdbCatalogEntry& entry, Table& into,
                  std::span<const std::string_view> onlyColumns = {}, PageShare share = {},
                  MissingColumns missing = MissingColumns::Refused);

}  // namespace orvanta::jet
