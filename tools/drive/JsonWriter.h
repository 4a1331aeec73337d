// Writes one JSON document into a string, or through it to a stream: objects, arrays,
// texts, numbers and booleans.
// Texts are UTF-8; control characters (a bare carriage return included) are escaped, and
// a byte sequence that is not well-formed becomes U+FFFD, so the output is always valid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::drive {

class JsonWriter {
  public:
    // Keeps the whole document for str().
    JsonWriter() = default;
    // Hands the document to `sink` piece by piece as it grows, so that a long one is never
    // held whole; flush() writes what is left.
    explicit JsonWriter(std::ostream& sink) : sink_(&sink) {}

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The name of the next member of the open object.
    JsonWriter& key(std::string_view name);
    JsonWriter& text(std::string_view value);
    JsonWriter& integer(std::int64_t value);
    // The shortest text that reads back as the same float, so 4762.8 stays 4762.8.
    JsonWriter& number(float value);
    JsonWriter& boolean(bool value);

    // What is not yet written to the sink: with none, the whole document.
    const std::string& str() const { return out_; }
    void flush();

  private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    void appendQuoted(std::string_view value);
    // Appends the character at `position`, escaped as it needs; returns where the next begins.
    std::size_t appendCharacterAt(std::string_view value, std::size_t position);
    void flushIfLong();

    static constexpr std::size_t flushSize = std::size_t{64} * 1024;
    std::ostream* sink_ = nullptr;

    std::string out_;
    // One entry per open object or array: whether it holds no member yet.
    std::vector<bool> empty_;
    bool afterKey_ = false;
};

}  // namespace orvanta::drive
