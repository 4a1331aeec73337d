#include <gtest/gtest.h>

#include "drive/JsonWriter.h"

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

}  // namespace
}  // namespace orvanta::drive
