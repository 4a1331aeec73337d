// Decodes a Jet file held in memory into tables, through libmdb, in the calling
// process. libmdb can crash or loop on a damaged file, so only the isolated decoding
// child calls this.
//
// Every function throws JetDecodeError when the file cannot be read. libmdb reads
// `image` through a memory stream; its API takes the bytes as writable.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "PageShare.h"
#include "Table.h"

namespace orvanta::jet {

// The names of the user tables the catalog lists, in its order.
std::vector<std::string> readJetTableNames(std::span<std::byte> image);

// The rows of `share` of the user table at `tableIndex` in the catalog's list; every
// share has all the table's columns.
Table decodeJetTable(std::span<std::byte> image, std::size_t tableIndex, PageShare share = {});

// Every user table with every row, or with the rows of `share` of each.
DecodedDatabase decodeJetImage(std::span<std::byte> image, PageShare share = {});

}  // namespace orvanta::jet
