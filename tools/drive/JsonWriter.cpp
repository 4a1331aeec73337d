/*
 * Builds JSON text by appending to one buffer, with commas and colons placed by state rather than
 * by the caller. Values and keys first pass through beforeValue(), which consults a stack with one
 * entry per open bracket and a flag left by key(). Keys and texts share one escaping path, which
 * is also where a long buffer is handed to the sink. The caller must balance the brackets and
 * follow each key with one value, since nothing here checks it.
 */
#include "JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/text/Utf8.h"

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

// Printable ASCII other than the quote and the backslash stands for itself.
bool needsNoEscape(std::uint8_t byte) {
    // Bytes from 0x80 up fail too, so that multi-byte sequences are checked for being well-formed
    // before they are copied.
    return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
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

// Takes its comma here, as a member of the object, and leaves the flag that stops its value from
// taking another. A second member b with value 2 thus comes out as ,"b":2.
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
    // JSON has no notation for NaN or the infinities.
    if (!std::isfinite(value)) {
        out_ += "null";
        return *this;
    }
    char buffer[32];
    // to_chars writes no terminating zero, so the end it returns bounds the append.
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
    // At the top level no bracket is open and no comma is due.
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
    // Needs an open bracket: popping an empty stack is undefined. The enclosing level was already
    // marked as non-empty when this one opened.
    empty_.pop_back();
    out_.push_back(bracket);
}

// Most of a dump's text is plain ASCII: such runs are copied whole, and only the bytes
// around them are looked at one character at a time.
void JsonWriter::appendQuoted(std::string_view value) {
    out_.push_back('"');
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(value.data());
    const std::size_t length = value.size();
    std::size_t position = 0;
    while (position < length) {
        const std::size_t runStart = position;
        while (position < length && needsNoEscape(bytes[position])) {
            ++position;
        }
        out_.append(value.substr(runStart, position - runStart));
        if (position < length) {
            position = appendCharacterAt(value, position);
        }
    }
    out_.push_back('"');
    flushIfLong();
}

std::size_t JsonWriter::appendCharacterAt(std::string_view value, std::size_t position) {
    const Utf8Sequence sequence = readUtf8(value, position);
    const char32_t character = sequence.codePoint;
    // Tested first, so that the code point of a malformed sequence is never used.
    if (!sequence.wellFormed) {
        out_ += "\\ufffd";
    } else if (const char* shortForm = shortEscape(character)) {
        out_ += shortForm;
    } else if (character < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(character));
        out_ += escaped;
    } else {
        out_.append(value.substr(position, sequence.length));
    }
    return position + sequence.length;
}

// Reached from keys and texts only, so numbers and brackets wait in the buffer for the next of
// those or for flush().
void JsonWriter::flushIfLong() {
    if (sink_ != nullptr && out_.size() >= flushSize) {
        flush();
    }
}

void JsonWriter::flush() {
    if (sink_ != nullptr) {
        sink_->write(out_.data(), static_cast<std::streamsize>(out_.size()));
        out_.clear();
    }
}

}  // namespace orvanta::drive
