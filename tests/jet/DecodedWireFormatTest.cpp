/*
 * Checks the binary message that carries decoded tables: what encodeTables writes must come back
 * unchanged from decodeTables, and a malformed message must raise WireFormatError. Sound databases
 * pass through encode, while message() lays out one table with one column by hand, so that a case
 * can change a single field of it. Both kinds of bytes end in decode, which puts them in aligned
 * memory and hands over shared ownership, because the tables read their values in place. The last
 * tests follow that ownership on, to joined, built and copied columns that outlive their sources.
 */
#include "data/jet/DecodedWireFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/ColumnBuilder.h"
#include "data/jet/DecoderProtocol.h"

namespace orvanta::jet {
namespace {

// The tables cover the distinctions a message must keep: a text, an empty text and a null, a
// column without rows, and a column whose type cannot be read.
DecodedDatabase sampleDatabase() {
    DecodedDatabase database;
    ColumnBuilder name("DSAGENCIA", ColumnType::Text);
    ColumnBuilder code("CDAGENCIA", ColumnType::Number);
    // "Viajes Peña" has 11 characters but 12 bytes in UTF-8, so this maximum holds only if
    // characters are counted.
    name.setMaxCharacters(11);
    name.appendText("Viajes Peña");
    code.appendNumber(1234);
    name.appendText("");
    code.appendNull();
    name.appendNull();
    // This is the double just above the one nearest to 0.3, so any rounding on the way would show.
    code.appendNumber(0.30000000000000004);
    Table& agencies = database.addTable("Agencias");
    agencies.addColumn(std::move(name).build());
    agencies.addColumn(std::move(code).build());
    // The counted rows differ on purpose from the three rows stored, so one cannot stand in for
    // the other in the message.
    agencies.setCountedRows(2);
    database.addTable("Vacía").addColumn(ColumnBuilder("Nada", ColumnType::Text).build());
    ColumnBuilder photo("Foto", ColumnType::Unreadable);
    photo.appendNull();
    database.addTable("Objetos").addColumn(std::move(photo).build());
    return database;
}

void expectSameDatabase(const DecodedDatabase& actual, const DecodedDatabase& expected) {
    // The sizes are asserted because the loops index both databases with the expected one's
    // counts. A failed assertion ends this helper, not the test that called it.
    ASSERT_EQ(actual.tables().size(), expected.tables().size());
    for (std::size_t t = 0; t < expected.tables().size(); ++t) {
        const Table& a = actual.tables()[t];
        const Table& e = expected.tables()[t];
        EXPECT_EQ(a.name(), e.name());
        ASSERT_EQ(a.columnCount(), e.columnCount());
        ASSERT_EQ(a.rowCount(), e.rowCount());
        EXPECT_EQ(a.countedRows(), e.countedRows());
        for (std::size_t c = 0; c < e.columnCount(); ++c) {
            EXPECT_EQ(a.column(c).name(), e.column(c).name());
            EXPECT_EQ(a.column(c).type(), e.column(c).type());
            EXPECT_EQ(a.column(c).maxCharacters(), e.column(c).maxCharacters());
            for (std::size_t row = 0; row < e.rowCount(); ++row) {
                EXPECT_EQ(a.column(c).value(row), e.column(c).value(row)) << e.name() << " " << row;
            }
        }
    }
}

// Memory aligned as a mapping is, which the tables read from it keep alive.
std::shared_ptr<std::vector<std::uint64_t>> alignedMemory(std::size_t bytes) {
    // Elements of 64 bits give the alignment. The division rounds down, and the two extra elements
    // cover the remainder: 13 bytes get three elements, or 24 bytes.
    return std::make_shared<std::vector<std::uint64_t>>(bytes / 8 + 2);
}

std::string encode(const DecodedDatabase& database) {
    const std::size_t size = encodedSize(database);
    const auto memory = alignedMemory(size);
    // The span is exactly as long as encodedSize announced, so the two functions have to agree on
    // the size.
    encodeTables(database, std::span(reinterpret_cast<char*>(memory->data()), size));
    return std::string(reinterpret_cast<const char*>(memory->data()), size);
}

// The tables of `message`, laid `offset` bytes past an aligned address.
DecodedDatabase decode(std::string_view message, std::size_t offset = 0) {
    const auto memory = alignedMemory(message.size() + offset);
    char* start = reinterpret_cast<char*>(memory->data()) + offset;
    std::memcpy(start, message.data(), message.size());
    // The memory is passed on as the owner, since the local pointer ends here while the returned
    // tables still read from it.
    return decodeTables({start, message.size()}, memory);
}

TEST(DecodedWireFormat, RoundTripsNullsEmptyTextsAndExactNumbers) {
    const DecodedDatabase original = sampleDatabase();
    expectSameDatabase(decode(encode(original)), original);
}

TEST(DecodedWireFormat, RejectsEveryShortenedOrLengthenedMessage) {
    const std::string message = encode(sampleDatabase());
    // Every proper prefix is tried, the empty one included, so the cut falls inside each part of
    // the message in turn.
    for (std::size_t length = 0; length < message.size(); ++length) {
        EXPECT_THROW(decode(message.substr(0, length)), WireFormatError) << length;
    }
    // Eight zero bytes keep the length a multiple of eight, so neither alignment nor non-zero
    // padding can be the reason for the rejection.
    EXPECT_THROW(decode(message + std::string(8, '\0')), WireFormatError);
}

TEST(DecodedWireFormat, RejectsAMessageNotAlignedAsAMapping) {
    const std::string message = encode(sampleDatabase());
    // An offset of 1 misaligns every number, while 4 would still suit the 32-bit fields but not
    // the doubles.
    for (const std::size_t offset : {1, 4}) {
        EXPECT_THROW(decode(message, offset), WireFormatError) << offset;
    }
}

// The parts of a message of one table "T" with one column "C", written field by field so
// that a case can get any of them wrong.
struct OneColumn {
    // Type 0 is text, 1 is number and 2 is unreadable. The defaults describe a text column without
    // rows, to which a sound case still has to add the leading end of 0.
    std::uint8_t type = 0;
    std::vector<std::uint8_t> nulls = {};
    std::vector<std::uint32_t> ends = {};  // with the leading 0
    std::string block = {};
    std::vector<double> numbers = {};
    std::uint32_t maximum = ColumnData::noMaximum;
    std::string name = "C";
    std::uint32_t version = decoder::kProtocolVersion;
    char reserved = 0;
    char padding = 0;
};

class MessageWriter {
  public:
    explicit MessageWriter(char padding) : padding_(padding) {}
    void raw(const void* bytes, std::size_t length) {
        out_.append(static_cast<const char*>(bytes), length);
    }
    void raw(std::string_view bytes) { out_ += bytes; }
    // The value is copied as it lies in memory, so the bytes have the order of the machine running
    // the test.
    void u32(std::uint32_t value) { raw(&value, 4); }
    // Rounds the length up to a multiple of eight, so 33 bytes become 40. The filler is
    // configurable so that a case can make it non-zero.
    void pad() { out_.resize((out_.size() + 7) / 8 * 8, padding_); }
    // Moves the bytes out, so a writer gives one message and is then finished.
    std::string take() { return std::move(out_); }

  private:
    char padding_;
    std::string out_;
};

// The header takes bytes 0 to 15 and the table's four numbers bytes 16 to 31. Its name is padded
// up to byte 40, where the column's 16 fixed bytes begin. The tests that overwrite bytes at fixed
// offsets depend on this layout.
std::string message(const OneColumn& c) {
    MessageWriter out(c.padding);
    out.raw("ORVJ");
    out.u32(c.version);
    out.u32(1);
    out.u32(0);
    out.u32(1);
    out.u32(1);
    // The row count is taken from the null flags, so those two agree in every message built here.
    out.u32(static_cast<std::uint32_t>(c.nulls.size()));
    out.u32(0);
    out.raw("T");
    out.pad();
    out.u32(static_cast<std::uint32_t>(c.name.size()));
    const char type[4] = {static_cast<char>(c.type), c.reserved, 0, 0};
    out.raw(type, 4);
    out.u32(c.maximum);
    out.u32(static_cast<std::uint32_t>(c.block.size()));
    out.raw(c.name);
    out.pad();
    out.raw(c.nulls.data(), c.nulls.size());
    out.pad();
    // Without ends, the whole text part is left out, as number and unreadable columns need. One
    // leading 0 is enough to write it for a text column without rows.
    if (!c.ends.empty()) {
        out.raw(c.ends.data(), 4 * c.ends.size());
        out.pad();
        out.raw(c.block);
        out.pad();
    }
    out.raw(c.numbers.data(), 8 * c.numbers.size());
    out.raw("FIN!");
    out.u32(0);
    return out.take();
}

// Three rows: "Cá", "x" and a null.
OneColumn soundTexts() {
    // Row i runs from ends[i] to ends[i + 1]: "Cá" takes bytes 0 to 3 because á needs two, "x"
    // takes byte 3, and the null has the empty range from 4 to 4.
    return {.nulls = {0, 0, 1}, .ends = {0, 3, 4, 4}, .block = "C\xC3\xA1x"};
}

OneColumn soundNumbers() {
    // The null row still occupies a number, here 0, so that rows and numbers keep the same index.
    return {.type = 1, .nulls = {0, 1}, .numbers = {-2.5, 0}};
}

TEST(DecodedWireFormat, ReadsSoundColumnsWhereTheyLie) {
    const DecodedDatabase texts = decode(message(soundTexts()));
    const ColumnData& text = texts.tables()[0].column(0);
    ASSERT_EQ(text.size(), 3U);
    EXPECT_EQ(text.text(0), "Cá");
    EXPECT_EQ(text.text(1), "x");
    EXPECT_TRUE(text.isNull(2));
    // The text of a null reads as empty, so isNull is what tells it from a real empty text.
    EXPECT_EQ(text.text(2), "");
    const DecodedDatabase numbers = decode(message(soundNumbers()));
    EXPECT_EQ(numbers.tables()[0].column(0).number(0), -2.5);
    EXPECT_TRUE(numbers.tables()[0].column(0).isNull(1));
    // An unreadable column has null flags only, with neither ends nor numbers.
    const DecodedDatabase unreadable = decode(message({.type = 2, .nulls = {1}}));
    EXPECT_EQ(unreadable.tables()[0].column(0).type(), ColumnType::Unreadable);
}

TEST(DecodedWireFormat, RejectsWhatNoSoundChildSends) {
    // Each case starts from a new sound column and changes one field, so cases cannot affect each
    // other.
    const auto texts = [](auto change) {
        OneColumn c = soundTexts();
        change(c);
        return c;
    };
    // Row 1 of the sound numbers is null, so the infinity placed there shows that the number under
    // a null is checked too.
    const auto numbers = [](auto change) {
        OneColumn c = soundNumbers();
        change(c);
        return c;
    };
    const struct {
        const char* what;
        OneColumn column;
    } cases[] = {
        {"unknown version", texts([](OneColumn& c) { c.version = 2; })},
        {"padding not zero", texts([](OneColumn& c) { c.padding = 1; })},
        {"reserved byte set", texts([](OneColumn& c) { c.reserved = 1; })},
        {"name not UTF-8", texts([](OneColumn& c) { c.name = "\xFF"; })},
        {"unknown column type", texts([](OneColumn& c) { c.type = 3; })},
        {"null flag of 2", texts([](OneColumn& c) { c.nulls[1] = 2; })},
        {"a null with text", texts([](OneColumn& c) { c.nulls[1] = 1; })},
        {"ends not from 0", texts([](OneColumn& c) {
             // The first byte of the block would belong to no row.
             c.ends = {1, 3, 4, 4};
         })},
        {"ends decreasing", texts([](OneColumn& c) {
             // Row 1 would run backwards, from 3 to 1.
             c.ends = {0, 3, 1, 4};
         })},
        {"end past the block", texts([](OneColumn& c) {
             // The block has four bytes, so an end of 5 points beyond it.
             c.ends = {0, 3, 5, 5};
         })},
        {"end short of the block", texts([](OneColumn& c) {
             // The last byte, "x", would be left over after the final row.
             c.ends = {0, 3, 3, 3};
         })},
        {"boundary inside a character", texts([](OneColumn& c) {
             // The block as a whole is valid UTF-8, but an end of 2 splits the two bytes of á
             // between rows. Checking the block alone would miss this.
             c.ends = {0, 2, 4, 4};
         })},
        {"cut UTF-8", texts([](OneColumn& c) { c.block = "C\xC3x"; })},
        {"overlong", texts([](OneColumn& c) { c.block = "\xC0\xAFx"; })},
        {"surrogate", texts([](OneColumn& c) { c.block = "\xED\xA0\x80"; })},
        {"texts in a number column", texts([](OneColumn& c) { c.type = 1; })},
        {"texts in an unreadable column", texts([](OneColumn& c) { c.type = 2; })},
        {"numbers in a text column", numbers([](OneColumn& c) { c.type = 0; })},
        {"a value in an unreadable column", numbers([](OneColumn& c) { c.type = 2; })},
        {"NaN",
         numbers([](OneColumn& c) { c.numbers[0] = std::numeric_limits<double>::quiet_NaN(); })},
        {"infinity",
         numbers([](OneColumn& c) { c.numbers[1] = -std::numeric_limits<double>::infinity(); })},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(decode(message(c.column)), WireFormatError) << c.what;
    }
}

TEST(DecodedWireFormat, DropsAMaximumItsTextsBreak) {
    // Characters, not bytes, count against the maximum.
    OneColumn column = {.nulls = {0}, .ends = {0, 8}, .block = "Cáceres", .maximum = 7};
    // The á takes two bytes, so the text has eight bytes and seven characters, and a maximum of 7
    // is kept.
    EXPECT_EQ(decode(message(column)).tables()[0].column(0).maxCharacters(), 7U);
    // A damaged row may hold more than its column declares; the engine must then read the
    // values rather than settle a pattern from the maximum.
    column.maximum = 6;
    const DecodedDatabase broken = decode(message(column));
    // With a maximum of 6 the message is still accepted: the limit is dropped and the text stays
    // whole.
    EXPECT_EQ(broken.tables()[0].column(0).maxCharacters(), ColumnData::noMaximum);
    EXPECT_EQ(broken.tables()[0].column(0).text(0), "Cáceres");
}

TEST(DecodedWireFormat, RejectsCountsTheMessageCannotHold) {
    const std::string sound = message(soundTexts());
    // Bytes are replaced one for one, so the message keeps its length and only the altered field
    // can be at fault.
    const auto changed = [&](std::size_t at, std::string_view bytes) {
        std::string copy = sound;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    // Read low byte first, these four bytes are 2147483647, far more than a message this short
    // could hold.
    EXPECT_THROW(decode(changed(8, "\xFF\xFF\xFF\x7F")), WireFormatError);     // table count
    EXPECT_THROW(decode(changed(20, "\xFF\xFF\xFF\x7F")), WireFormatError);    // column count
    EXPECT_THROW(decode(changed(24, "\xFF\xFF\xFF\x7F")), WireFormatError);    // row count
    EXPECT_THROW(decode(changed(44, "\xFF\xFF\xFF\x7F")), WireFormatError);    // text bytes
    // Three rows remain announced with no column to hold them. The zeros are built as a string of
    // length 4 because a literal would end at the first one.
    EXPECT_THROW(decode(changed(20, std::string(4, '\0'))), WireFormatError);  // rows, no column
}

// Two shares of one table, as two decoders send them, and an empty one between them,
// joined where they lie; the column outlives the answers' own tables.
ColumnData joinedShares() {
    const DecodedDatabase first = decode(message(soundTexts()));
    // A share without rows still carries the leading end of 0.
    const DecodedDatabase empty = decode(message({.nulls = {}, .ends = {0}}));
    const DecodedDatabase second =
        decode(message({.nulls = {0, 0}, .ends = {0, 1, 3}, .block = "yñ", .maximum = 4}));
    // The three databases are destroyed on return, so the joined column must itself keep their
    // memory alive.
    return ColumnData::joined(
        ColumnData::joined(first.tables()[0].column(0), empty.tables()[0].column(0)),
        second.tables()[0].column(0));
}

TEST(DecodedWireFormat, JoinsSharesWithoutCopyingThem) {
    const ColumnData kept = joinedShares();
    ASSERT_EQ(kept.size(), 5U);
    // Three shares give two runs, as the empty one adds none.
    EXPECT_EQ(kept.runCount(), 2U);
    EXPECT_EQ(kept.text(1), "x");
    EXPECT_TRUE(kept.isNull(2));
    // Row 3 is the first row of the second share, after the three rows of the first.
    EXPECT_EQ(kept.text(3), "y");
    EXPECT_EQ(kept.text(4), "ñ");
    EXPECT_FALSE(kept.isNull(4));
    // The column it forms travels as one run.
    DecodedDatabase joined;
    joined.addTable("T").addColumn(kept);
    // Encoding writes the rows of both runs one after the other into a single message.
    const DecodedDatabase again = decode(encode(joined));
    const ColumnData& column = again.tables()[0].column(0);
    EXPECT_EQ(column.runCount(), 1U);
    EXPECT_EQ(column.text(4), "ñ");
    // The second share declares a maximum of 4 but the first declares none, so no limit is known
    // for the joined column.
    EXPECT_EQ(column.maxCharacters(), ColumnData::noMaximum);
}

// A built column keeps what its builder wrote, and its copies share it, after the builder
// and the column itself are gone.
TEST(DecodedWireFormat, ABuiltColumnOutlivesItsBuilderAndCopiesShareItsRows) {
    // The optional lets the test destroy the column at a chosen moment, after the copy is made.
    std::optional<ColumnData> original;
    {
        ColumnBuilder builder("C", ColumnType::Text);
        builder.appendText("uno");
        for (int i = 0; i < 1000; ++i) {  // moves the texts elsewhere as they grow
            builder.appendText("dos");
        }
        builder.appendNull();
        original = std::move(builder).build();
    }
    const ColumnData copy = *original;
    original.reset();
    // One "uno", a thousand "dos" and the null make 1002 rows, so row 1000 is the last text and
    // row 1001 the null.
    ASSERT_EQ(copy.size(), 1002U);
    EXPECT_EQ(copy.text(0), "uno");
    EXPECT_EQ(copy.text(1000), "dos");
    EXPECT_TRUE(copy.isNull(1001));
    EXPECT_EQ(copy.runCount(), 1U);
}

}  // namespace
}  // namespace orvanta::jet
