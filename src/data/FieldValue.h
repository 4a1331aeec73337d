// A value read from the directory: null, text (UTF-8) or number.
#pragma once

#include <string>
#include <string_view>

namespace orvanta {

class FieldValue {
  public:
    enum class Kind { Null, Text, Number };

    FieldValue() = default;
    static FieldValue null() { return {}; }
    static FieldValue text(std::string value);
    static FieldValue number(double value);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isNumber() const { return kind_ == Kind::Number; }
    const std::string& textValue() const { return text_; }
    double numberValue() const { return number_; }

    // The text form callers use: "" for null, the text itself, or the number in
    // plain decimal ("0", "1234", "12.5"), independent of the process locale.
    std::string toText() const&;
    // The same, taking the text out of a value about to be discarded: a search copies
    // every cell of every row, and this saves one copy of each.
    std::string toText() &&;

    friend bool operator==(const FieldValue&, const FieldValue&) = default;

  private:
    Kind kind_ = Kind::Null;
    std::string text_;
    double number_ = 0;
};

// Plain decimal text of a number: integers without a fraction or exponent, other values
// in the shortest form that reads back to the same double. Never depends on the locale.
std::string formatNumber(double value);

}  // namespace orvanta
