/*
 * Turns the value libmdb has located in its page buffer into one appended entry of a column.
 * storageType chooses the column's type beforehand, and appendJetValue branches on that type, so
 * both must agree on every Jet type. Numbers pass through numberValue to a reader for their width
 * and format, and dates are read as a double and then formatted. A reader that finds too few
 * bytes, a range outside the page or a result that is not finite returns nothing, which becomes a
 * null in the column.
 */
#include "JetValues.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "data/jet/JetDateTime.h"

namespace orvanta::jet {
namespace {

// The value's bytes in the page buffer, little-endian, when the row really holds them.
template <std::size_t Width>
std::optional<std::uint64_t> rawBytes(const MdbHandle& mdb, const MdbColumn& column) {
    // The sign test comes first because a negative start would turn huge in the cast. On a
    // 4096-byte page, four bytes at 4092 end exactly at the limit and pass, while eight bytes
    // there are refused. A value longer than Width is accepted and its first Width bytes are read.
    if (column.cur_value_start < 0 || column.cur_value_len < static_cast<int>(Width) ||
        static_cast<std::size_t>(column.cur_value_start) + Width >
            static_cast<std::size_t>(mdb.fmt->pg_size)) {
        return std::nullopt;
    }
    const auto start = static_cast<std::size_t>(column.cur_value_start);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < Width; ++i) {
        // Widened before the shift, since a byte promoted to int cannot be shifted by 32 or more.
        // The bytes 34 12 give 0x1234.
        value |= static_cast<std::uint64_t>(mdb.pg_buf[start + i]) << (8 * i);
    }
    return value;
}

// Narrowing to Signed restores the sign that the zero-extended bytes lost: FF FF arrives as 0xFFFF
// and becomes -1 as int16_t. Signed must therefore be exactly Width bytes wide.
template <typename Signed, std::size_t Width>
std::optional<double> rawInteger(const MdbHandle& mdb, const MdbColumn& column) {
    const auto bytes = rawBytes<Width>(mdb, column);
    if (!bytes) {
        return std::nullopt;
    }
    return static_cast<double>(static_cast<Signed>(*bytes));
}

// Keeps NaN and the infinities out of number columns; callers turn the empty result into a null.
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
    // Without a precision, to_chars prints the shortest text that reads back as the same float,
    // and parsing that text as a double gives the nearest double to it. An infinity survives the
    // round trip and is dropped by finite.
    const auto printed = std::to_chars(text, text + sizeof text, single);
    double value = 0;
    std::from_chars(text, printed.ptr, value);
    return finite(value);
}

// A NUMERIC takes a sign byte (0x80 negative) and a 128-bit magnitude as four
// little-endian 32-bit words, the most significant first; the column's scale places the
// decimal point. libmdb 1.0.0 keeps the definition's precision byte in col_scale and
// its scale byte in col_prec.
constexpr std::size_t kDecimalSize = 17;
constexpr int kMaxDecimalScale = 38;

// The magnitude's decimal digits, the least significant first.
std::string decimalDigits(std::array<std::uint32_t, 4> words) {
    std::string digits;
    // Each pass is a long division of the whole 128-bit number by ten, most significant word
    // first, and its final remainder is the next digit. The remainder stays below ten, so every
    // quotient fits its 32-bit word. For 2^32 the first pass leaves 429496729 and yields '6'. A
    // zero magnitude gives an empty string, which rawDecimal pads.
    while (std::any_of(words.begin(), words.end(), [](std::uint32_t w) { return w != 0; })) {
        std::uint64_t remainder = 0;
        for (std::uint32_t& word : words) {
            const std::uint64_t current = remainder << 32 | word;
            word = static_cast<std::uint32_t>(current / 10);
            remainder = current % 10;
        }
        digits.push_back(static_cast<char>('0' + remainder));
    }
    return digits;
}

// The value through its exact decimal text, so that it rounds to a double as once.
std::optional<double> rawDecimal(const MdbHandle& mdb, const MdbColumn& column) {
    // The scale is checked before it is cast to an unsigned size and used as a padding length.
    if (column.cur_value_start < 0 || column.cur_value_len < static_cast<int>(kDecimalSize) ||
        static_cast<std::size_t>(column.cur_value_start) + kDecimalSize >
            static_cast<std::size_t>(mdb.fmt->pg_size) ||
        column.col_prec < 0 || column.col_prec > kMaxDecimalScale) {
        return std::nullopt;
    }
    const unsigned char* bytes = mdb.pg_buf + column.cur_value_start;
    std::array<std::uint32_t, 4> words{};
    for (std::size_t i = 0; i < 16; ++i) {
        words[i / 4] |= static_cast<std::uint32_t>(bytes[1 + i]) << (8 * (i % 4));
    }
    std::string digits = decimalDigits(words);
    const auto scale = static_cast<std::size_t>(column.col_prec);
    // The digits are still reversed, so zeros added at the end become leading ones, and at least
    // one digit stands before the point. Magnitude 5 with scale 2 goes from "5" to "500", is
    // turned round to "005" and becomes "0.05".
    digits.resize(std::max(digits.size(), scale + 1), '0');
    std::string text = (bytes[0] & 0x80) != 0 ? "-" : "";
    text.append(digits.rbegin(), digits.rend());
    if (scale > 0) {
        text.insert(text.size() - scale, ".");
    }
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return finite(value);
}

std::optional<double> numberValue(const MdbHandle& mdb, const MdbColumn& column) {
    switch (column.col_type) {
        case MDB_BYTE:
            return rawInteger<std::uint8_t, 1>(mdb, column);
        case MDB_INT:
            return rawInteger<std::int16_t, 2>(mdb, column);
        case MDB_LONGINT:
            return rawInteger<std::int32_t, 4>(mdb, column);
        case MDB_MONEY: {
            const auto tenThousandths = rawInteger<std::int64_t, 8>(mdb, column);
            // Money is a 64-bit count of ten-thousandths: 12500 becomes 1.25.
            return tenThousandths ? std::optional<double>(*tenThousandths / 10000.0) : std::nullopt;
        }
        case MDB_FLOAT:
            return rawSingle(mdb, column);
        case MDB_DOUBLE:
            return rawDouble(mdb, column);
        case MDB_NUMERIC:
            return rawDecimal(mdb, column);
        case MDB_COMPLEX:  // the id under which the column's own table keeps the values
            return rawInteger<std::int32_t, 4>(mdb, column);
        default:
            return std::nullopt;
    }
}

std::optional<JetDateTimeText> dateText(const MdbHandle& mdb, const MdbColumn& column) {
    const auto serial = rawDouble(mdb, column);
    return serial ? formatJetDateTime(*serial) : std::nullopt;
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
        case MDB_COMPLEX:
            return ColumnType::Number;
        case MDB_DATETIME:
        case MDB_TEXT:
        case MDB_MEMO:
        case MDB_REPID:
            return ColumnType::Text;
        default:  // OLE objects, binary data, extended dates and kinds yet unknown
            return ColumnType::Unreadable;
    }
}

// Independent of storageType: dates and replication ids are fixed in size although their columns
// hold text.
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

void appendJetValue(const MdbHandle& mdb, const MdbColumn& column, bool isNull,
                    ColumnBuilder& target) {
    // Must precede the null test below, which would otherwise store every "no" as a null.
    if (column.col_type == MDB_BOOL) {
        // A yes/no value is the row's null bit itself: set means yes.
        target.appendNumber(isNull ? 0 : 1);
        return;
    }
    if (isNull || target.type() == ColumnType::Unreadable) {
        target.appendNull();
        return;
    }
    if (target.type() == ColumnType::Number) {
        const auto number = numberValue(mdb, column);
        number ? target.appendNumber(*number) : target.appendNull();
    } else {
        // A non-null value of another text type gets a null here, so the caller must append those
        // itself instead of calling this. Every path appends exactly one entry, which keeps the
        // column in step with the rows.
        const auto text = column.col_type == MDB_DATETIME ? dateText(mdb, column) : std::nullopt;
        text ? target.appendText(text->view()) : target.appendNull();
    }
}

}  // namespace orvanta::jet
