#include "JetValues.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "JetDateTime.h"
#include "Utf8Checks.h"

namespace orvanta::jet {
namespace {

// The value's bytes in the page buffer, little-endian, when the row really holds them.
template <std::size_t Width>
std::optional<std::uint64_t> rawBytes(const MdbHandle& mdb, const MdbColumn& column) {
    const long start = column.cur_value_start;
    if (start < 0 || column.cur_value_len < static_cast<int>(Width) ||
        start + Width > static_cast<std::size_t>(mdb.fmt->pg_size)) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < Width; ++i) {
        value |= static_cast<std::uint64_t>(mdb.pg_buf[start + i]) << (8 * i);
    }
    return value;
}

template <typename Signed, std::size_t Width>
std::optional<double> rawInteger(const MdbHandle& mdb, const MdbColumn& column) {
    const auto bytes = rawBytes<Width>(mdb, column);
    if (!bytes) {
        return std::nullopt;
    }
    return static_cast<double>(static_cast<Signed>(*bytes));
}

std::optional<double> finite(double value) {
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> rawDouble(const MdbHandle& mdb, const MdbColumn& column) {
    const auto bytes = rawBytes<8>(mdb, column);
    return bytes ? finite(std::bit_cast<double>(*bytes)) : std::nullopt;
}

// A single keeps the decimal the user typed: 1.1 stays 1.1, not 1.100000023841858.
std::optional<double> rawSingle(const MdbHandle& mdb, const MdbColumn& column) {
    const auto bytes = rawBytes<4>(mdb, column);
    if (!bytes) {
        return std::nullopt;
    }
    const float single = std::bit_cast<float>(static_cast<std::uint32_t>(*bytes));
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof text, single);
    double value = 0;
    std::from_chars(text, printed.ptr, value);
    return finite(value);
}

// libmdb's own decimal text of a NUMERIC, which does not depend on the locale.
std::optional<double> parsedDecimal(std::string_view text) {
    double value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return finite(value);
}

std::optional<double> numberValue(const MdbHandle& mdb, const MdbColumn& column,
                                  std::string_view libmdbText) {
    switch (column.col_type) {
        case MDB_BYTE:
            return rawInteger<std::uint8_t, 1>(mdb, column);
        case MDB_INT:
            return rawInteger<std::int16_t, 2>(mdb, column);
        case MDB_LONGINT:
            return rawInteger<std::int32_t, 4>(mdb, column);
        case MDB_MONEY: {
            const auto tenThousandths = rawInteger<std::int64_t, 8>(mdb, column);
            return tenThousandths ? std::optional<double>(*tenThousandths / 10000.0) : std::nullopt;
        }
        case MDB_FLOAT:
            return rawSingle(mdb, column);
        case MDB_DOUBLE:
            return rawDouble(mdb, column);
        case MDB_NUMERIC:
            return parsedDecimal(libmdbText);
        default:
            return std::nullopt;
    }
}

bool isPlainText(int jetType) {
    return jetType == MDB_TEXT || jetType == MDB_MEMO || jetType == MDB_REPID;
}

// Texts and memos come from our own decoding, well-formed UTF-8 already.
bool isDecodedByUs(int jetType) {
    return jetType == MDB_TEXT || jetType == MDB_MEMO;
}

std::optional<std::string> textValue(const MdbHandle& mdb, const MdbColumn& column,
                                     std::string_view libmdbText) {
    switch (column.col_type) {
        case MDB_TEXT:
        case MDB_MEMO:
        case MDB_REPID:
            return isValidUtf8(libmdbText) ? std::string(libmdbText) : repairUtf8(libmdbText);
        case MDB_DATETIME: {
            const auto serial = rawDouble(mdb, column);
            return serial ? formatJetDateTime(*serial) : std::nullopt;
        }
        default:  // OLE objects and binary data have no text form
            return std::nullopt;
    }
}

}  // namespace

ColumnType storageType(int jetType) {
    switch (jetType) {
        case MDB_BOOL:
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
        case MDB_MONEY:
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_NUMERIC:
            return ColumnType::Number;
        default:
            return ColumnType::Text;
    }
}

bool hasFixedSize(int jetType) {
    switch (jetType) {
        case MDB_BOOL:
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
        case MDB_MONEY:
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_DATETIME:
        case MDB_REPID:
        case MDB_NUMERIC:
        case MDB_COMPLEX:
            return true;
        default:
            return false;
    }
}

void appendJetValue(const MdbHandle& mdb, const MdbColumn& column, std::string_view libmdbText,
                    bool isNull, ColumnData& target) {
    if (column.col_type == MDB_BOOL) {
        // A yes/no value is the row's null bit itself: set means yes.
        target.appendNumber(isNull ? 0 : 1);
        return;
    }
    if (isNull) {
        target.appendNull();
        return;
    }
    if (target.type() == ColumnType::Number) {
        const auto number = numberValue(mdb, column, libmdbText);
        number ? target.appendNumber(*number) : target.appendNull();
    } else if (isDecodedByUs(column.col_type) ||
               (isPlainText(column.col_type) && isValidUtf8(libmdbText))) {
        target.appendText(libmdbText);  // most values: no copy of their own on the way
    } else {
        const auto text = textValue(mdb, column, libmdbText);
        text ? target.appendText(*text) : target.appendNull();
    }
}

}  // namespace orvanta::jet
