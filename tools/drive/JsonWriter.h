// Writes one JSON document into a string: objects, arrays, texts, numbers and booleans.
// Texts are UTF-8; control characters (a bare carriage return included) are escaped, and
// a byte sequence that is not well-formed becomes U+FFFD, so the output is always valid.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::drive {

class JsonWriter {
  public:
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

    const std::string& str() const { return out_; }

  private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    void appendQuoted(std::string_view value);

    std::string out_;
    // One entry per open object or array: whether it holds no member yet.
    std::vector<bool> empty_;
    bool afterKey_ = false;
};

}  // namespace orvanta::drive
