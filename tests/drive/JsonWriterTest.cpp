#include <gtest/gtest.h>

#include "drive/JsonWriter.h"

#include <sstream>
#include <string>

namespace orvanta::drive {
namespace {

TEST(JsonWriterTest, NestsObjectsAndArraysWithCommasBetweenMembers) {
    JsonWriter json;
    json.beginObject();
    json.key("a").beginArray().integer(1).integer(-2).beginObject().endObject().endArray();
    json.key("b").boolean(false);
    json.key("c").beginArray().endArray();
    json.endObject();
    EXPECT_EQ(json.str(), R"({"a":[1,-2,{}],"b":false,"c":[]})");
}

TEST(JsonWriterTest, EscapesQuotesBackslashesAndEveryControlCharacter) {
    JsonWriter json;
    json.text(std::string("\"\\ \r\n\t\b\f\x01\x1f", 10) + std::string(1, '\0'));
    EXPECT_EQ(json.str(), R"("\"\\ \r\n\t\b\f\u0001\u001f\u0000")");
}

TEST(JsonWriterTest, KeepsUtf8AndReplacesIllFormedBytes) {
    JsonWriter json;
    json.text(
        "Búsqueda ñ €\xFF"
        "a\xC3");
    EXPECT_EQ(json.str(), "\"Búsqueda ñ €\\ufffda\\ufffd\"");
}

// A dump of a whole directory runs to megabytes: written through a stream it must come out
// byte for byte as the one built in memory, whatever falls on the pieces' borders.
TEST(JsonWriterTest, WritesALongDocumentToAStreamAsItWouldBuildIt) {
    const auto write = [](JsonWriter& json) {
        json.beginArray();
        for (int i = 0; i < 20000; ++i) {
            json.text("Agencia \"Ñandú\"\r\xFF " + std::to_string(i)).integer(i);
        }
        json.endArray();
    };
    JsonWriter whole;
    write(whole);
    std::ostringstream stream;
    JsonWriter streamed(stream);
    write(streamed);
    EXPECT_LT(streamed.str().size(), whole.str().size() / 4);
    streamed.flush();
    EXPECT_EQ(stream.str(), whole.str());
}

}  // namespace
}  // namespace orvanta::drive
