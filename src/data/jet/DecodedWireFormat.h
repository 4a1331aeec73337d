// The byte layout of a decoder's answer (DecoderProtocol.h, step 5): its tables column by
// column, which the parent reads where they lie, without copying them. The parent checks
// the whole answer once before trusting a single value, since a child that libmdb led
// astray may send anything.
//
//   "ORVJ" u32 version u32 tables u32 0       (the version: decoder::kProtocolVersion)
//   per table:  u32 name bytes, u32 columns, u32 rows, u32 rows its definition counts, name
//   per column: u32 name bytes, u8 type, 3 zero bytes, u32 maximum characters,
//               u32 text bytes, name
//               u8 null flag (1 null, 0 not) per row
//               Text:   u32 end offset in the text block per row after a leading 0,
//                       then the text block: every row's UTF-8, one after the other
//               Number: one IEEE double per row (0 for a null)
//   "FIN!" u32 0
//
// Every part above starts at a multiple of 8 bytes from the start, after zero bytes of
// padding, so that the parent reads offsets and doubles in place; integers and doubles
// are in the machine's own order (little-endian: parent and child are one machine). A
// column of the unreadable type holds only nulls.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/Table.h"

namespace orvanta::jet {

class WireFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The first bytes of every message, "ORVJ" and the version: of a decoder of this
// installation. Alone, they are such a decoder's note that it found the file damaged.
std::string answerStamp();
bool stampedWithThisVersion(std::string_view answer);

// The bytes encodeTables() writes for `database`, so that they can be written where they
// are to stay, sized once.
std::size_t encodedSize(const DecodedDatabase& database);

// Writes `database` into `out`, of encodedSize(database) bytes, starting at a multiple
// of 8 bytes.
void encodeTables(const DecodedDatabase& database, std::span<char> out);
// The same bytes handed to `put` in order, in pieces: the columns' rows where they lie,
// `lasting` there as long as `database`, so that they can be written out without a copy
// of the whole message; the rest from buffers that last only for the call.
using EncodedPieces = std::function<void(std::span<const char> piece, bool lasting)>;
void encodeTables(const DecodedDatabase& database, const EncodedPieces& put);

// The tables of `bytes`, which stay where they are, kept alive by `owner`: each column
// reads its rows from them. Throws WireFormatError unless `bytes` starts at a multiple of
// 8 and is exactly one well-formed message: every part within the bytes and where the
// layout puts it, padding zero, names, types and null flags known, every text's ends in
// order within its block, the block valid UTF-8 split only between characters, a null
// row without text, every number finite. A column whose texts break its maximum comes
// without one, since the engine settles some patterns from the maximum alone.
DecodedDatabase decodeTables(std::string_view bytes, const std::shared_ptr<const void>& owner);

}  // namespace orvanta::jet
