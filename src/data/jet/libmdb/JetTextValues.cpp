#include "JetTextValues.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "JetTextDecoding.h"
#include "data/text/Utf8.h"

namespace orvanta::jet {
namespace {

// The first word of a memo value: its length, and in the top byte where its text is.
constexpr std::uint32_t kInRow = 0x80000000;
constexpr std::uint32_t kOnOnePage = 0x40000000;
constexpr std::uint32_t kFlags = 0xFF000000;

std::uint32_t le32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) |
           (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// What libmdb itself converts with iconv: any Jet 3 code page but 1252.
std::optional<JetTextForm> ownForm(const MdbHandle& mdb) {
    if (mdb.f->jet_version != MDB_VER_JET3) {
        return JetTextForm::Ucs2;
    }
    return mdb.f->code_page == 1252 ? std::optional(JetTextForm::Cp1252) : std::nullopt;
}

// The row `pageRow` names on a long-value page, read by libmdb into its second page
// buffer, which leaves the fetched row's page in place; nothing when it cannot be read.
std::optional<std::span<const std::uint8_t>> longValueRow(MdbHandle& mdb, std::int32_t pageRow) {
    void* page = nullptr;
    int start = 0;
    std::size_t length = 0;
    if (mdb_find_pg_row(&mdb, pageRow, &page, &start, &length) != 0 || page == nullptr) {
        return std::nullopt;
    }
    // A damaged page can give a row that ends before it starts, a huge length here.
    const auto pageSize = static_cast<std::size_t>(mdb.fmt->pg_size);
    if (start < 0 || length > pageSize || static_cast<std::size_t>(start) > pageSize - length) {
        return std::nullopt;
    }
    return std::span(static_cast<const std::uint8_t*>(page) + start, length);
}

}  // namespace

void JetTextValues::append(MdbHandle& mdb, const MdbColumn& column, std::size_t limit,
                           ColumnBuilder& target) {
    const std::optional<JetTextForm> form = ownForm(mdb);
    if (!form) {
        target.appendText(libmdbText(mdb, column, limit));
        return;
    }
    const std::span<const std::uint8_t> bytes =
        column.col_type == MDB_MEMO
            ? memoBytes(mdb, column)
            : std::span<const std::uint8_t>(mdb.pg_buf + column.cur_value_start,
                                            static_cast<std::size_t>(column.cur_value_len));
    const std::span<char> room = target.textRoom(std::min(limit, largestUtf8Bytes(bytes.size())));
    target.appendWrittenText(decodeJetText(bytes, *form, room));
}

// Where libmdb finds a memo's text, in the order it tries the flags.
std::span<const std::uint8_t> JetTextValues::memoBytes(MdbHandle& mdb, const MdbColumn& column) {
    const std::size_t size = static_cast<std::size_t>(column.cur_value_len);
    if (size < MDB_MEMO_OVERHEAD) {
        return {};
    }
    const std::uint8_t* value = mdb.pg_buf + column.cur_value_start;
    const std::uint32_t header = le32(value);
    const auto pageRow = static_cast<std::int32_t>(le32(value + 4));
    if ((header & kInRow) != 0) {
        return {value + MDB_MEMO_OVERHEAD, size - MDB_MEMO_OVERHEAD};
    }
    if ((header & kOnOnePage) != 0) {
        return longValueRow(mdb, pageRow).value_or(std::span<const std::uint8_t>());
    }
    if ((header & kFlags) == 0) {
        return memoChain(mdb, header, pageRow);
    }
    return {};
}

// A memo over several pages: each row starts with the place of the next, 0 after the last,
// and the pieces together hold at most `length` bytes. As with libmdb, a piece that cannot
// be read loses the whole text, and one that would pass the length ends it. A piece with
// nothing after its link ends it too, where libmdb would follow a looping chain forever.
std::span<const std::uint8_t> JetTextValues::memoChain(MdbHandle& mdb, std::uint32_t length,
                                                       std::int32_t pageRow) {
    constexpr std::size_t kLink = 4;
    chain_.clear();
    do {
        const auto row = longValueRow(mdb, pageRow);
        if (!row) {
            return {};
        }
        if (row->size() <= kLink || chain_.size() + row->size() - kLink > length) {
            break;
        }
        chain_.insert(chain_.end(), row->begin() + kLink, row->end());
        pageRow = static_cast<std::int32_t>(le32(row->data()));
    } while (pageRow != 0);
    return chain_;
}

std::string_view JetTextValues::libmdbText(MdbHandle& mdb, const MdbColumn& column,
                                           std::size_t limit) {
    libmdbConversion(mdb, column, limit);
    if (!isValidUtf8(text_)) {
        text_ = repairUtf8(text_);
    }
    return text_;
}

void JetTextValues::libmdbConversion(MdbHandle& mdb, const MdbColumn& column, std::size_t limit) {
    text_.clear();
    if (column.col_type == MDB_TEXT) {
        converted_.resize(limit + 1);
        converted_[0] = '\0';
        mdb_unicode2ascii(&mdb, reinterpret_cast<const char*>(mdb.pg_buf) + column.cur_value_start,
                          static_cast<std::size_t>(column.cur_value_len), converted_.data(),
                          converted_.size());
        text_.assign(converted_.data(), strnlen(converted_.data(), limit));
        return;
    }
    // libmdb converts a memo into a buffer of bind_size bytes.
    char* memo = mdb_col_to_string(&mdb, mdb.pg_buf, column.cur_value_start, column.col_type,
                                   column.cur_value_len);
    if (memo != nullptr) {
        text_.assign(memo, strnlen(memo, limit));
        g_free(memo);
    }
}

}  // namespace orvanta::jet
