#include "DecodedWireFormat.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Utf8Checks.h"

namespace orvanta::jet {
namespace {

constexpr std::string_view kStartMark = "ORVJ";
constexpr std::string_view kEndMark = "FIN!";
constexpr std::uint32_t kVersion = 2;

enum Tag : std::uint8_t { NullTag = 0, TextTag = 1, NumberTag = 2 };

class Writer {
  public:
    void reserve(std::size_t bytes) { out_.reserve(bytes); }
    void raw(std::string_view bytes) { out_.append(bytes); }
    void byte(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
    void u32(std::uint32_t value) { littleEndian(value, 4); }
    void number(double value) { littleEndian(std::bit_cast<std::uint64_t>(value), 8); }
    void text(std::string_view value) {
        u32(static_cast<std::uint32_t>(value.size()));
        raw(value);
    }
    std::string take() { return std::move(out_); }

  private:
    void littleEndian(std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) {
            byte(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    std::string out_;
};

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - position_; }
    std::string_view raw(std::size_t length) {
        if (length > remaining()) {
            throw WireFormatError("message cut short");
        }
        const std::string_view piece = bytes_.substr(position_, length);
        position_ += length;
        return piece;
    }
    std::uint8_t byte() { return static_cast<std::uint8_t>(raw(1)[0]); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(littleEndian(4)); }
    double number() {
        const double value = std::bit_cast<double>(littleEndian(8));
        if (!std::isfinite(value)) {
            throw WireFormatError("number not finite");
        }
        return value;
    }
    std::string_view text() {
        const std::string_view value = raw(u32());
        if (!isValidUtf8(value)) {
            throw WireFormatError("text not UTF-8");
        }
        return value;
    }
    void expect(std::string_view mark) {
        if (raw(mark.size()) != mark) {
            throw WireFormatError("mark missing");
        }
    }
    // A count of items of which each takes at least `minimumSize` bytes.
    std::uint32_t count(std::size_t minimumSize) {
        const std::uint32_t value = u32();
        if (value > remaining() / minimumSize) {
            throw WireFormatError("count larger than the message");
        }
        return value;
    }

  private:
    std::uint64_t littleEndian(std::size_t width) {
        const std::string_view piece = raw(width);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(piece[i])) << (8 * i);
        }
        return value;
    }
    std::string_view bytes_;
    std::size_t position_ = 0;
};

void encodeColumn(Writer& out, const ColumnData& column) {
    out.text(column.name());
    out.byte(static_cast<std::uint8_t>(column.type()));
    out.u32(column.maxCharacters());
    for (std::size_t row = 0; row < column.size(); ++row) {
        if (column.isNull(row)) {
            out.byte(NullTag);
        } else if (column.type() == ColumnType::Text) {
            out.byte(TextTag);
            out.text(column.text(row));
        } else {
            out.byte(NumberTag);
            out.number(column.number(row));
        }
    }
}

// The bytes encodeColumn writes: the whole message is sized once, not grown and copied.
std::size_t encodedSize(const ColumnData& column) {
    std::size_t bytes = 4 + column.name().size() + 1 + 4 + column.size();
    for (std::size_t row = 0; row < column.size(); ++row) {
        if (!column.isNull(row)) {
            bytes += column.type() == ColumnType::Text ? 4 + column.text(row).size() : 8;
        }
    }
    return bytes;
}

std::size_t encodedSize(const DecodedDatabase& database) {
    std::size_t bytes = kStartMark.size() + 4 + 4 + kEndMark.size();
    for (const Table& table : database.tables()) {
        bytes += 4 + table.name().size() + 4 + 4;
        for (std::size_t c = 0; c < table.columnCount(); ++c) {
            bytes += encodedSize(table.column(c));
        }
    }
    return bytes;
}

ColumnType columnType(std::uint8_t code) {
    switch (code) {
        case static_cast<std::uint8_t>(ColumnType::Text):
            return ColumnType::Text;
        case static_cast<std::uint8_t>(ColumnType::Number):
            return ColumnType::Number;
        case static_cast<std::uint8_t>(ColumnType::Unreadable):
            return ColumnType::Unreadable;
        default:
            throw WireFormatError("unknown column type");
    }
}

void decodeValue(Reader& in, ColumnData& column, std::uint64_t& textBytes) {
    const std::uint8_t tag = in.byte();
    if (tag == NullTag) {
        column.appendNull();
    } else if (tag == TextTag && column.type() == ColumnType::Text) {
        const std::string_view text = in.text();
        // The engine answers some patterns from the maximum alone, without the values.
        if (column.maxCharacters() != ColumnData::noMaximum &&
            codePointCount(text) > column.maxCharacters()) {
            throw WireFormatError("text longer than its column's maximum");
        }
        textBytes += text.size();
        // A column keeps its texts in one arena addressed by 32-bit offsets.
        if (textBytes > std::numeric_limits<std::uint32_t>::max()) {
            throw WireFormatError("column too large");
        }
        column.appendText(text);
    } else if (tag == NumberTag && column.type() == ColumnType::Number) {
        column.appendNumber(in.number());
    } else {
        throw WireFormatError("value of the wrong kind");
    }
}

// The bytes of the texts of the next `rows` values, read ahead on a copy of `in`, so that
// the column's arena is sized once instead of grown and copied; a malformed value ends
// the count, and the decode itself then refuses it.
std::size_t textBytesAhead(Reader in, std::uint32_t rows) {
    std::size_t bytes = 0;
    try {
        for (std::uint32_t row = 0; row < rows; ++row) {
            const std::uint8_t tag = in.byte();
            if (tag == TextTag) {
                const std::uint32_t length = in.u32();
                in.raw(length);
                bytes += length;
            } else if (tag == NumberTag) {
                in.raw(8);
            }
        }
    } catch (const WireFormatError&) {
    }
    return bytes;
}

void decodeTable(Reader& in, DecodedDatabase& database) {
    Table& table = database.addTable(std::string(in.text()));
    const std::uint32_t columns = in.count(9);
    const std::uint32_t rows = in.u32();
    if (columns == 0 ? rows != 0 : rows > in.remaining() / columns) {
        throw WireFormatError("row count larger than the message");
    }
    for (std::uint32_t c = 0; c < columns; ++c) {
        const std::string name(in.text());
        ColumnData& column = table.addColumn(name, columnType(in.byte()));
        column.setMaxCharacters(in.u32());
        column.reserve(rows, column.type() == ColumnType::Text ? textBytesAhead(in, rows) : 0);
        std::uint64_t textBytes = 0;
        for (std::uint32_t row = 0; row < rows; ++row) {
            decodeValue(in, column, textBytes);
        }
    }
}

}  // namespace

std::string encodeTables(const DecodedDatabase& database) {
    Writer out;
    out.reserve(encodedSize(database));
    out.raw(kStartMark);
    out.u32(kVersion);
    out.u32(static_cast<std::uint32_t>(database.tables().size()));
    for (const Table& table : database.tables()) {
        out.text(table.name());
        out.u32(static_cast<std::uint32_t>(table.columnCount()));
        out.u32(static_cast<std::uint32_t>(table.rowCount()));
        for (std::size_t c = 0; c < table.columnCount(); ++c) {
            encodeColumn(out, table.column(c));
        }
    }
    out.raw(kEndMark);
    return out.take();
}

DecodedDatabase decodeTables(std::string_view bytes) {
    Reader in(bytes);
    in.expect(kStartMark);
    if (in.u32() != kVersion) {
        throw WireFormatError("unknown version");
    }
    DecodedDatabase database;
    const std::uint32_t tables = in.count(12);
    for (std::uint32_t t = 0; t < tables; ++t) {
        decodeTable(in, database);
    }
    in.expect(kEndMark);
    if (in.remaining() != 0) {
        throw WireFormatError("bytes after the end");
    }
    return database;
}

}  // namespace orvanta::jet
