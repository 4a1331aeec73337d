// The text of a TEXT or MEMO value in the row libmdb has just fetched, decoded by us from
// the bytes libmdb locates: in the row itself, or for a memo on the pages its long-value
// pointer names. A Jet 3 file of a code page other than 1252 keeps libmdb's conversion.
// Either way the text is well-formed UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "LibMdb.h"
#include "data/ColumnBuilder.h"

namespace orvanta::jet {

class JetTextValues {
  public:
    // Appends the current value of `column`, a TEXT or MEMO column whose value lies inside
    // the handle's page buffer, to `target`, a Text column, as at most `limit` bytes of
    // UTF-8: the cut libmdb makes of a text it converts into a buffer of limit + 1 bytes.
    // Our own decoding writes it straight into the column.
    void append(MdbHandle& mdb, const MdbColumn& column, std::size_t limit, ColumnBuilder& target);

  private:
    std::span<const std::uint8_t> memoBytes(MdbHandle& mdb, const MdbColumn& column);
    std::span<const std::uint8_t> memoChain(MdbHandle& mdb, std::uint32_t length,
                                            std::int32_t pageRow);
    std::string_view libmdbText(MdbHandle& mdb, const MdbColumn& column, std::size_t limit);
    void libmdbConversion(MdbHandle& mdb, const MdbColumn& column, std::size_t limit);

    std::string text_;
    std::vector<std::uint8_t> chain_;  // a memo spread over several pages, put together
    std::vector<char> converted_;
};

}  // namespace orvanta::jet
