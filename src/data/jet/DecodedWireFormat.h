// How the decoding child hands its tables to the parent: a flat byte string, left in a
// sealed memory file (SealedAnswer.h), that the parent checks completely where it lies
// before trusting a single value, since a child that libmdb led astray may send anything.
//
//   "ORVJ" u32 version | u32 tables | per table: text name, u32 columns, u32 rows,
//   per column: text name, u8 type, u32 maximum characters, then one value per row: u8
//   tag (0 null, 1 text: u32 length + UTF-8 bytes, 2 number: IEEE double) | "FIN!"
//
// A column of the unreadable type holds only nulls.
//
// Integers and doubles are little-endian.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "data/Table.h"

namespace orvanta::jet {

class WireFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string encodeTables(const DecodedDatabase& database);

// Throws WireFormatError unless `bytes` is exactly one well-formed message: every length
// within the bytes received, every text valid UTF-8 and within its column's maximum,
// every tag known and of its column's type, every number finite.
DecodedDatabase decodeTables(std::string_view bytes);

}  // namespace orvanta::jet
