#include "data/jet/DecodedWireFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace orvanta::jet {
namespace {

DecodedDatabase sampleDatabase() {
    DecodedDatabase database;
    Table& agencies = database.addTable("Agencias");
    agencies.addColumn("DSAGENCIA", ColumnType::Text);
    agencies.addColumn("CDAGENCIA", ColumnType::Number);
    ColumnData& name = agencies.column(0);  // each addColumn may move the columns before it
    ColumnData& code = agencies.column(1);
    name.setMaxCharacters(11);
    name.appendText("Viajes Peña");
    code.appendNumber(1234);
    name.appendText("");
    code.appendNull();
    name.appendNull();
    code.appendNumber(0.30000000000000004);
    database.addTable("Vacía").addColumn("Nada", ColumnType::Text);
    Table& objects = database.addTable("Objetos");
    objects.addColumn("Foto", ColumnType::Unreadable).appendNull();
    return database;
}

void expectSameDatabase(const DecodedDatabase& actual, const DecodedDatabase& expected) {
    ASSERT_EQ(actual.tables().size(), expected.tables().size());
    for (std::size_t t = 0; t < expected.tables().size(); ++t) {
        const Table& a = actual.tables()[t];
        const Table& e = expected.tables()[t];
        EXPECT_EQ(a.name(), e.name());
        ASSERT_EQ(a.columnCount(), e.columnCount());
        ASSERT_EQ(a.rowCount(), e.rowCount());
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

TEST(DecodedWireFormat, RoundTripsNullsEmptyTextsAndExactNumbers) {
    const DecodedDatabase original = sampleDatabase();
    expectSameDatabase(decodeTables(encodeTables(original)), original);
}

TEST(DecodedWireFormat, RejectsEveryShortenedOrLengthenedMessage) {
    const std::string message = encodeTables(sampleDatabase());
    for (std::size_t length = 0; length < message.size(); ++length) {
        EXPECT_THROW(decodeTables(message.substr(0, length)), WireFormatError) << length;
    }
    EXPECT_THROW(decodeTables(message + '\0'), WireFormatError);
}

// A message of one table "T" whose one column "C" of `type` and `maxCharacters` holds one
// row's `value`.
std::string oneValueMessage(std::uint8_t type, std::string_view value,
                            std::uint32_t maxCharacters = ColumnData::noMaximum) {
    std::string message = "ORVJ";
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            message.push_back(static_cast<char>(v >> (8 * i)));
        }
    };
    u32(2);
    u32(1);
    u32(1);
    message += "T";
    u32(1);
    u32(1);
    u32(1);
    message += "C";
    message.push_back(static_cast<char>(type));
    u32(maxCharacters);
    message += value;
    return message + "FIN!";
}

std::string textValue(std::string_view text) {
    std::string value = "\x01";
    for (int i = 0; i < 4; ++i) {
        value.push_back(static_cast<char>(text.size() >> (8 * i)));
    }
    return value + std::string(text);
}

std::string numberValue(double number) {
    std::string value = "\x02";
    const auto bits = std::bit_cast<std::uint64_t>(number);
    for (int i = 0; i < 8; ++i) {
        value.push_back(static_cast<char>(bits >> (8 * i)));
    }
    return value;
}

TEST(DecodedWireFormat, AcceptsWellFormedSingleValues) {
    EXPECT_EQ(decodeTables(oneValueMessage(0, textValue("Cáceres"))).tables()[0].column(0).text(0),
              "Cáceres");
    // Characters, not bytes, count against the maximum.
    const DecodedDatabase atItsMaximum = decodeTables(oneValueMessage(0, textValue("Cáceres"), 7));
    EXPECT_EQ(atItsMaximum.tables()[0].column(0).maxCharacters(), 7U);
    EXPECT_EQ(decodeTables(oneValueMessage(1, numberValue(-2.5))).tables()[0].column(0).number(0),
              -2.5);
    EXPECT_TRUE(
        decodeTables(oneValueMessage(1, std::string(1, '\0'))).tables()[0].column(0).isNull(0));
    EXPECT_EQ(decodeTables(oneValueMessage(2, std::string(1, '\0'))).tables()[0].column(0).type(),
              ColumnType::Unreadable);
}

TEST(DecodedWireFormat, RejectsWhatNoSoundChildSends) {
    const std::string cases[] = {
        oneValueMessage(0, textValue("\xC3")),          // cut UTF-8
        oneValueMessage(0, textValue("\xC0\xAF")),      // overlong
        oneValueMessage(0, textValue("\xED\xA0\x80")),  // surrogate
        oneValueMessage(0, numberValue(1)),             // number in a text column
        oneValueMessage(1, textValue("1")),             // text in a number column
        oneValueMessage(2, textValue("x")),             // text in an unreadable column
        oneValueMessage(2, numberValue(1)),             // number in an unreadable column
        oneValueMessage(3, textValue("x")),             // unknown column type
        oneValueMessage(0, "\x07"),                     // unknown tag
        oneValueMessage(1, numberValue(std::numeric_limits<double>::quiet_NaN())),
        oneValueMessage(1, numberValue(std::numeric_limits<double>::infinity())),
        oneValueMessage(0, "\x01\xFF\xFF\xFF\xFF"),   // length beyond the message
        oneValueMessage(0, textValue("Cáceres"), 6),  // longer than its column allows
    };
    for (const std::string& message : cases) {
        EXPECT_THROW(decodeTables(message), WireFormatError);
    }
}

TEST(DecodedWireFormat, RejectsCountsTheMessageCannotHold) {
    std::string message = oneValueMessage(0, textValue("x"));
    std::string huge = message;
    huge.replace(8, 4, "\xFF\xFF\xFF\x7F");  // table count
    EXPECT_THROW(decodeTables(huge), WireFormatError);
    huge = message;
    huge.replace(21, 4, "\xFF\xFF\xFF\x7F");  // row count
    EXPECT_THROW(decodeTables(huge), WireFormatError);
    huge = message;
    huge.replace(17, 4, "\x00\x00\x00\x00");  // no columns, yet one row
    EXPECT_THROW(decodeTables(huge), WireFormatError);
}

}  // namespace
}  // namespace orvanta::jet
