#include "JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "search/TextCharacters.h"

namespace orvanta::drive {
namespace {

const char* shortEscape(char32_t character) {
    switch (character) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            return nullptr;
    }
}

}  // namespace

JsonWriter& JsonWriter::beginObject() {
    open('{');
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    open('[');
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    appendQuoted(name);
    out_.push_back(':');
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::text(std::string_view value) {
    beforeValue();
    appendQuoted(value);
    return *this;
}

JsonWriter& JsonWriter::integer(std::int64_t value) {
    beforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::number(float value) {
    beforeValue();
    if (!std::isfinite(value)) {
        out_ += "null";
        return *this;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    beforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!empty_.empty()) {
        if (!empty_.back()) {
            out_.push_back(',');
        }
        empty_.back() = false;
    }
}

void JsonWriter::open(char bracket) {
    beforeValue();
    out_.push_back(bracket);
    empty_.push_back(true);
}

void JsonWriter::close(char bracket) {
    empty_.pop_back();
    out_.push_back(bracket);
}

void JsonWriter::appendQuoted(std::string_view value) {
    out_.push_back('"');
    forEachCharacter(value, [&](const TextCharacter& character) {
        if (!character.wellFormed) {
            out_ += "\\ufffd";
        } else if (const char* shortForm = shortEscape(character.codePoint)) {
            out_ += shortForm;
        } else if (character.codePoint < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x",
                          static_cast<unsigned>(character.codePoint));
            out_ += escaped;
        } else {
            out_.append(character.bytes);
        }
    });
    out_.push_back('"');
}

}  // namespace orvanta::drive
