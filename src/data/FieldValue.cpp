#include "FieldValue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace orvanta {

FieldValue FieldValue::text(std::string value) {
    FieldValue v;
    v.kind_ = Kind::Text;
    v.text_ = std::move(value);
    return v;
}

FieldValue FieldValue::number(double value) {
    FieldValue v;
    v.kind_ = Kind::Number;
    v.number_ = value;
    return v;
}

std::string FieldValue::toText() && {
    return kind_ == Kind::Text ? std::move(text_) : std::as_const(*this).toText();
}

std::string FieldValue::toText() const& {
    switch (kind_) {
        case Kind::Text:
            return text_;
        case Kind::Number:
            return formatNumber(number_);
        case Kind::Null:
            break;
    }
    return {};
}

std::string formatNumber(double value) {
    char buffer[64];
    const bool integral =
        std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e17;
    // A whole number below 1e17 is exactly a 64-bit integer, whose digits come far faster
    // than the double's fixed form and are the same (-0 among them, as "0").
    auto result =
        integral ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value))
                 : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace orvanta
