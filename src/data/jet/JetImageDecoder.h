// Decodes a Jet file held in memory into tables, through libmdb, in the calling
// process. libmdb can crash or loop on a damaged file, so only the isolated decoding
// child calls this.
#pragma once

#include <cstddef>
#include <span>

#include "Table.h"

namespace orvanta::jet {

// Every user table with every row. Throws JetDecodeError when the file cannot be read.
// libmdb reads `image` through a memory stream; its API takes the bytes as writable.
DecodedDatabase decodeJetImage(std::span<std::byte> image);

}  // namespace orvanta::jet
