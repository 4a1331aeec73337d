/*
 * Turns decoded tables into one message of aligned parts, and such a message back into tables. On
 * the way out, encodeTables() walks tables and columns through a Writer, which counts the bytes to
 * know its padding; encodedSize() adds up the same walk without writing. On the way in,
 * decodeTables() passes one Reader down through tables, column headers and rows, and each step
 * checks its bytes before a column is built that points into them. The writing walk, the reading
 * walk and the size sum describe one layout and must change together.
 */
#include "DecodedWireFormat.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "DecoderProtocol.h"
#include "data/text/Utf8.h"

namespace orvanta::jet {
namespace {

static_assert(std::endian::native == std::endian::little,
              "the answer is read in place, in the order the decoder wrote it");

constexpr std::string_view kStartMark = "ORVJ";
constexpr std::string_view kEndMark = "FIN!";
constexpr std::uint32_t kVersion = decoder::kProtocolVersion;
constexpr std::size_t kAlignment = 8;

// Rounds up to the next multiple of 8 and leaves a multiple as it is: 20 becomes 24, 16 stays 16,
// 0 stays 0.
constexpr std::size_t padded(std::size_t bytes) {
    return (bytes + kAlignment - 1) / kAlignment * kAlignment;
}

std::size_t columnTextBytes(const ColumnData& column) {
    std::size_t bytes = 0;
    for (std::size_t r = 0; r < column.runCount(); ++r) {
        bytes += column.run(r).textBytes();
    }
    return bytes;
}

// Must match encodeColumn() part by part. A text column with a 4-byte name, 3 rows and 10 bytes of
// text takes 24 for header and name, 8 for the flags, 16 for four offsets and 16 for the text: 64.
// Numbers need no padding, being 8 bytes each, and an unreadable column ends after its flags.
std::size_t encodedSize(const ColumnData& column) {
    std::size_t bytes = padded(16 + column.name().size()) + padded(column.size());
    if (column.type() == ColumnType::Text) {
        bytes += padded(4 * (column.size() + 1)) + padded(columnTextBytes(column));
    } else if (column.type() == ColumnType::Number) {
        bytes += 8 * column.size();
    }
    return bytes;
}

// Hands the message on in pieces, in order: the rows where they lie, the rest from
// buffers that last only for the call.
class Writer {
  public:
    // Keeps a reference only, so `put` must outlive the writer.
    explicit Writer(const EncodedPieces& put) : put_(put) {}

    // An empty part is never handed on, so `put` sees no piece of length 0. `lasting` may be set
    // only for memory that belongs to the database, not for a local value.
    void raw(const void* bytes, std::size_t length, bool lasting = false) {
        if (length != 0) {
            put_({static_cast<const char*>(bytes), length}, lasting);
            position_ += length;
        }
    }
    void raw(std::string_view bytes) { raw(bytes.data(), bytes.size()); }
    void lasting(const void* bytes, std::size_t length) { raw(bytes, length, true); }
    void u32(std::uint32_t value) { raw(&value, 4); }
    void u32(std::size_t value) { u32(static_cast<std::uint32_t>(value)); }
    // Counts from the start of the message, not of the part, so it is right only while every byte
    // goes through raw().
    void pad() {
        static constexpr char kZeros[kAlignment] = {};
        raw(kZeros, padded(position_) - position_);
    }
    // The offsets of a run of rows whose texts start `base` bytes into the block.
    void ends(const ColumnRows& rows, std::uint32_t base) {
        // With nothing before it, a run's own offsets are already those of the block and go out in
        // place. Its first entry is skipped because encodeTexts() has written the one leading 0.
        // Otherwise each offset is shifted: runs ending at 3, 5 and at 4 give 0, 3, 5, 9.
        if (base == 0) {
            lasting(rows.ends + 1, 4 * rows.count);
            return;
        }
        for (std::size_t row = 1; row <= rows.count; ++row) {
            u32(base + rows.ends[row]);
        }
    }

  private:
    const EncodedPieces& put_;
    std::size_t position_ = 0;
};

// Joins the column's runs into one list of offsets and one block of text, so that the reader finds
// a single run. The offsets of all runs come first, hence two passes over the runs.
void encodeTexts(Writer& out, const ColumnData& column) {
    out.u32(std::uint32_t{0});
    std::uint32_t base = 0;
    for (std::size_t r = 0; r < column.runCount(); ++r) {
        out.ends(column.run(r), base);
        base += static_cast<std::uint32_t>(column.run(r).textBytes());
    }
    out.pad();
    for (std::size_t r = 0; r < column.runCount(); ++r) {
        const ColumnRows& rows = column.run(r);
        out.lasting(rows.text, rows.textBytes());
    }
    out.pad();
}

void encodeColumn(Writer& out, const ColumnData& column) {
    out.u32(column.name().size());
    // The type takes one byte, and three zeros fill it up to four, which columnHeader() insists
    // on.
    const char type[4] = {static_cast<char>(column.type()), 0, 0, 0};
    out.raw(type, 4);
    out.u32(column.maxCharacters());
    out.u32(columnTextBytes(column));
    out.raw(column.name());
    out.pad();
    // The flags of all runs follow one another without a gap; padding between runs would shift the
    // rows of the later ones.
    for (std::size_t r = 0; r < column.runCount(); ++r) {
        out.lasting(column.run(r).nulls, column.run(r).count);
    }
    out.pad();
    if (column.type() == ColumnType::Text) {
        encodeTexts(out, column);
    } else if (column.type() == ColumnType::Number) {
        for (std::size_t r = 0; r < column.runCount(); ++r) {
            out.lasting(column.run(r).numbers, 8 * column.run(r).count);
        }
    }
}

// Reads the parts of a message where they lie, refusing any that would pass its end.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - position_; }
    // Every read goes through here. Comparing with what remains, instead of adding to the
    // position, cannot overflow, and keeps the position from ever passing the end.
    const char* take(std::size_t length) {
        if (length > remaining()) {
            throw WireFormatError("message cut short");
        }
        const char* part = bytes_.data() + position_;
        position_ += length;
        return part;
    }
    // Copies the four bytes out, so it works at an address of any alignment.
    std::uint32_t u32() {
        std::uint32_t value = 0;
        std::memcpy(&value, take(4), 4);
        return value;
    }
    std::string text(std::size_t length) {
        const std::string_view value(take(length), length);
        if (!isValidUtf8(value)) {
            throw WireFormatError("name not UTF-8");
        }
        return std::string(value);
    }
    void expect(std::string_view mark) {
        if (std::string_view(take(mark.size()), mark.size()) != mark) {
            throw WireFormatError("mark missing");
        }
    }
    void pad() {
        const std::size_t length = padded(position_) - position_;
        const char* padding = take(length);
        if (std::any_of(padding, padding + length, [](char c) { return c != 0; })) {
            throw WireFormatError("padding not zero");
        }
    }
    // `count` items of `size` bytes each, within the message.
    const char* items(std::size_t count, std::size_t size) {
        // Dividing avoids a product that could wrap around to a small number and pass. `size` must
        // not be 0.
        if (count > remaining() / size) {
            throw WireFormatError("count larger than the message");
        }
        return take(count * size);
    }

  private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

// Goes through a switch so that a byte from the message becomes a ColumnType only when it is one
// of the known values.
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

void checkNullFlags(const std::uint8_t* nulls, std::size_t rows, ColumnType type) {
    // An unreadable column holds nothing but nulls.
    const std::uint8_t lowest = type == ColumnType::Unreadable ? 1 : 0;
    for (std::size_t row = 0; row < rows; ++row) {
        if (nulls[row] < lowest || nulls[row] > 1) {
            throw WireFormatError("null flag neither 0 nor 1");
        }
    }
}

// The ends run from 0 to the block's end without going back, a null's text is empty,
// and every value starts a character: with the whole block well-formed, so is each
// value.
void checkTexts(const ColumnRows& rows) {
    const std::uint32_t* ends = rows.ends;
    // columnRows() has already matched this last offset with the header's text length and taken
    // that many bytes, so the block can be read up to it.
    const std::uint32_t blockEnd = ends[rows.count];
    if (ends[0] != 0) {
        throw WireFormatError("text ends not from 0");
    }
    if (!isValidUtf8({rows.text, blockEnd})) {
        throw WireFormatError("text not UTF-8");
    }
    for (std::size_t row = 0; row < rows.count; ++row) {
        const std::uint32_t begin = ends[row];
        const std::uint32_t end = ends[row + 1];
        // An end past the block, though later ones come back, would be read past it.
        if (end < begin || end > blockEnd || (rows.nulls[row] != 0 && end != begin)) {
            throw WireFormatError("text ends out of order");
        }
        // The block's end is left out because no byte of the block lies there to look at. In a
        // block holding "é" alone, of two bytes, an end at 1 is refused and an end at 2 passes.
        if (end != blockEnd && !startsCharacter(rows.text[end])) {
            throw WireFormatError("value boundary inside a character");
        }
    }
}

// libmdb reads a value to the length its row gives, whatever the column declares; a
// damaged row may hold more, and then the column's maximum bounds nothing. A value of no
// more bytes than the maximum holds no more characters either, and is not counted.
std::uint32_t checkedMaximum(const ColumnRows& rows, std::uint32_t maximum) {
    // Relies on checkTexts() having passed, since textAt() cuts each value by its offsets. With a
    // maximum of 5, "naïve" has 6 bytes and is counted, but its 5 characters keep the maximum; one
    // longer value drops it for the whole column.
    if (maximum == ColumnData::noMaximum) {
        return maximum;
    }
    for (std::size_t row = 0; row < rows.count; ++row) {
        const std::string_view text = rows.textAt(row);
        if (text.size() > maximum && codePointCount(text) > maximum) {
            return ColumnData::noMaximum;
        }
    }
    return maximum;
}

void checkNumbers(const double* numbers, std::size_t rows) {
    for (std::size_t row = 0; row < rows; ++row) {
        // Refuses both infinities and NaN.
        if (!std::isfinite(numbers[row])) {
            throw WireFormatError("number not finite");
        }
    }
}

struct ColumnHeader {
    ColumnType type;
    std::uint32_t maximum;
    std::uint32_t textBytes;
    std::string name;
};

ColumnHeader columnHeader(Reader& in) {
    const std::uint32_t nameBytes = in.u32();
    const char* type = in.take(4);
    if (type[1] != 0 || type[2] != 0 || type[3] != 0) {
        throw WireFormatError("reserved bytes not zero");
    }
    // A braced list is evaluated from left to right, so the maximum is read before the text
    // length, as the layout has them. The name stays empty here because its bytes come after both.
    ColumnHeader header{columnType(static_cast<std::uint8_t>(type[0])), in.u32(), in.u32(), {}};
    header.name = in.text(nameBytes);
    in.pad();
    if (header.type != ColumnType::Text && header.textBytes != 0) {
        throw WireFormatError("text in a column of another kind");
    }
    return header;
}

// The rows of one column, checked where they lie.
ColumnRows columnRows(Reader& in, const ColumnHeader& header, std::size_t rows) {
    ColumnRows place;
    place.count = rows;
    place.nulls = reinterpret_cast<const std::uint8_t*>(in.items(rows, 1));
    in.pad();
    checkNullFlags(place.nulls, rows, header.type);
    if (header.type == ColumnType::Text) {
        // One offset more than there are rows: row r runs from entry r to entry r + 1. The padding
        // before puts the offsets at a multiple of 8, so they can be read in place.
        place.ends = reinterpret_cast<const std::uint32_t*>(in.items(rows + 1, 4));
        in.pad();
        // Ties the offsets to the header's length before any text is taken; checkTexts() then uses
        // the last offset as the block's end.
        if (place.ends[rows] != header.textBytes) {
            throw WireFormatError("text ends past the block");
        }
        place.text = in.take(header.textBytes);
        in.pad();
        checkTexts(place);
    } else if (header.type == ColumnType::Number) {
        place.numbers = reinterpret_cast<const double*>(in.items(rows, 8));
        checkNumbers(place.numbers, rows);
    }
    return place;
}

void decodeTable(Reader& in, DecodedDatabase& database, const std::shared_ptr<const void>& owner) {
    const std::uint32_t nameBytes = in.u32();
    const std::uint32_t columns = in.u32();
    const std::uint32_t rows = in.u32();
    const std::uint32_t counted = in.u32();
    Table& table = database.addTable(in.text(nameBytes));
    table.setCountedRows(counted);
    in.pad();
    // Each column takes at least its header and a byte per row.
    if (columns > in.remaining() / 16 || (columns == 0 && rows != 0)) {
        throw WireFormatError("count larger than the message");
    }
    for (std::uint32_t c = 0; c < columns; ++c) {
        ColumnHeader header = columnHeader(in);
        const ColumnRows place = columnRows(in, header, rows);
        const std::uint32_t maximum = header.type == ColumnType::Text
                                          ? checkedMaximum(place, header.maximum)
                                          : header.maximum;
        // The column shares `owner`, so the message's bytes live as long as any column that points
        // into them.
        table.addColumn(ColumnData(std::move(header.name), header.type, place, owner, maximum));
    }
}

}  // namespace

std::size_t encodedSize(const DecodedDatabase& database) {
    // 16 bytes for start mark, version, table count and a zero, and 8 for end mark and a zero: a
    // database without tables takes 24.
    std::size_t bytes = 16 + 8;
    for (const Table& table : database.tables()) {
        bytes += padded(16 + table.name().size());
        for (std::size_t c = 0; c < table.columnCount(); ++c) {
            bytes += encodedSize(table.column(c));
        }
    }
    return bytes;
}

std::string answerStamp() {
    std::string stamp(kStartMark);
    stamp.append(reinterpret_cast<const char*>(&kVersion), sizeof kVersion);
    return stamp;
}

bool stampedWithThisVersion(std::string_view answer) {
    // An answer shorter than the stamp is compared as it is and found unequal; substr() from 0
    // does not throw.
    return answer.substr(0, kStartMark.size() + sizeof kVersion) == answerStamp();
}

void encodeTables(const DecodedDatabase& database, const EncodedPieces& put) {
    Writer writer(put);
    writer.raw(answerStamp());
    writer.u32(database.tables().size());
    // Fills the opening up to 16 bytes, so that the first table starts at a multiple of 8.
    writer.u32(std::uint32_t{0});
    for (const Table& table : database.tables()) {
        writer.u32(table.name().size());
        writer.u32(table.columnCount());
        writer.u32(table.rowCount());
        writer.u32(table.countedRows());
        writer.raw(table.name());
        writer.pad();
        for (std::size_t c = 0; c < table.columnCount(); ++c) {
            encodeColumn(writer, table.column(c));
        }
    }
    writer.raw(kEndMark);
    writer.u32(std::uint32_t{0});
}

void encodeTables(const DecodedDatabase& database, std::span<char> out) {
    std::size_t position = 0;
    // Every piece is copied at once, so it does not matter here whether it would last.
    encodeTables(database, [&](std::span<const char> piece, bool) {
        std::memcpy(out.data() + position, piece.data(), piece.size());
        position += piece.size();
    });
}

DecodedDatabase decodeTables(std::string_view bytes, const std::shared_ptr<const void>& owner) {
    // The padding only aligns parts relative to the message's start; offsets and doubles are read
    // in place, so the start itself must be aligned too.
    if (reinterpret_cast<std::uintptr_t>(bytes.data()) % kAlignment != 0) {
        throw WireFormatError("message not aligned");
    }
    Reader in(bytes);
    in.expect(kStartMark);
    if (in.u32() != kVersion) {
        throw WireFormatError("unknown version");
    }
    const std::uint32_t tables = in.u32();
    // A table takes at least its four counts, 16 bytes, so a larger count is refused before any
    // table is read.
    if (in.u32() != 0 || tables > in.remaining() / 16) {
        throw WireFormatError("count larger than the message");
    }
    DecodedDatabase database;
    for (std::uint32_t t = 0; t < tables; ++t) {
        decodeTable(in, database, owner);
    }
    in.expect(kEndMark);
    if (in.u32() != 0 || in.remaining() != 0) {
        throw WireFormatError("bytes after the end");
    }
    return database;
}

}  // namespace orvanta::jet
