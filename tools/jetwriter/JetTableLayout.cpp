/*
 * Turns rows of values into the bytes of a Jet 4 row. The constructor gives each column its place
 * once: an offset in the fixed area, or a position among the variable columns. encodeRow() then
 * follows that plan for each row, with appendValue() checking and storing the single values.
 * Errors start as plain reasons in the helpers and gain the column's name in encodeRow(). The
 * layout reuses its scratch buffers between rows, so one object must not encode two rows at once.
 */
#include "JetTableLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "DataPagePacker.h"
#include "JetBytes.h"
#include "JetText.h"

namespace orvanta::jet {

namespace {

std::uint16_t fixedLength(JetType type) {
    switch (type) {
        case JetType::Int:
            return 2;
        case JetType::Long:
            return 4;
        case JetType::Double:
        case JetType::DateTime:
            return 8;
        case JetType::Text:
        case JetType::Memo:
        case JetType::Ole:
            break;
    }
    // Variable columns have no fixed length.
    return 0;
}

double requireNumber(const FieldValue& value) {
    if (!value.isNumber()) {
        throw std::runtime_error("expects a number, not a text");
    }
    if (!std::isfinite(value.numberValue())) {
        throw std::runtime_error("expects a finite number");
    }
    return value.numberValue();
}

template <typename Integer>
Integer requireInteger(const FieldValue& value) {
    const double number = requireNumber(value);
    // The range is checked before the cast, because casting a double that does not fit is
    // undefined. For a 16-bit column, 2.5 fails the truncation test and 40000 the upper limit.
    if (number != std::trunc(number) || number < std::numeric_limits<Integer>::min() ||
        number > std::numeric_limits<Integer>::max()) {
        throw std::runtime_error("value " + value.toText() + " is not an integer in range");
    }
    return static_cast<Integer>(number);
}

void appendText(const JetColumnDeclaration& column, const FieldValue& value, std::u16string& text,
                std::vector<std::uint8_t>& out) {
    if (!value.isText()) {
        throw std::runtime_error("expects a text, not a number");
    }
    decodeUtf8(value.textValue(), text);
    // Counted in UTF-16 units, not bytes of UTF-8: an accented letter such as é is one, though it
    // takes two bytes in the input.
    if (text.size() > static_cast<std::size_t>(column.maxChars)) {
        throw std::runtime_error("text of " + std::to_string(text.size()) +
                                 " characters is longer than the column's " +
                                 std::to_string(column.maxChars));
    }
    appendJetText(text, out);
}

// A memo held in its row: its header (the length of the text's bytes, flagged as inline,
// and no page of its own), then the text.
void appendInlineMemo(const FieldValue& value, std::u16string& text,
                      std::vector<std::uint8_t>& out) {
    if (!value.isText()) {
        throw std::runtime_error("expects a text, not a number");
    }
    decodeUtf8(value.textValue(), text);
    // Encoded apart from the row because the header, which comes first, needs the encoded length.
    // Ten bytes give the length field 0x8000000A.
    std::vector<std::uint8_t> bytes;
    appendJetText(text, bytes);
    constexpr std::uint32_t kInline = 0x80000000u;
    appendU32(out, static_cast<std::uint32_t>(bytes.size()) | kInline);
    appendU32(out, 0);
    appendU32(out, 0);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

void appendValue(const JetColumnDeclaration& column, const FieldValue& value,
                 std::u16string& textScratch, std::vector<std::uint8_t>& out) {
    // Comes before any look at the type, so null is accepted in every column, including the one
    // that holds nothing else.
    if (value.isNull()) {
        return;
    }
    switch (column.type) {
        case JetType::Text:
            appendText(column, value, textScratch, out);
            break;
        case JetType::Memo:
            appendInlineMemo(value, textScratch, out);
            break;
        case JetType::Int:
            appendU16(out, static_cast<std::uint16_t>(requireInteger<std::int16_t>(value)));
            break;
        case JetType::Long:
            appendU32(out, static_cast<std::uint32_t>(requireInteger<std::int32_t>(value)));
            break;
        case JetType::Double:
        case JetType::DateTime:
            appendDouble(out, requireNumber(value));
            break;
        case JetType::Ole:
            throw std::runtime_error("holds only null");
    }
}

// Numbers follow the order of declaration, while fixed and variable places are counted separately.
// Long, Text(50), Double gives the Long offset 0 and the Double offset 4, a fixed area of 12
// bytes, and the text variable index 0 with a declared length of 100.
JetTableLayout::JetTableLayout(const std::vector<JetColumnDeclaration>& declarations) {
    for (const JetColumnDeclaration& declaration : declarations) {
        JetColumn column{.declared = declaration,
                         .number = static_cast<std::uint16_t>(columns_.size())};
        column.fixed = declaration.type != JetType::Text && declaration.type != JetType::Memo &&
                       declaration.type != JetType::Ole;
        if (column.fixed) {
            column.length = fixedLength(declaration.type);
            column.fixedOffset = fixedSize_;
            fixedSize_ = static_cast<std::uint16_t>(fixedSize_ + column.length);
        } else {
            // A memo declares no length.
            column.length = declaration.type == JetType::Memo
                                ? 0
                                : static_cast<std::uint16_t>(2 * declaration.maxChars);
            column.variableIndex = variableCount_++;
            // The column is not yet in columns_, so the current size is the index it is about to
            // get.
            variableOrder_.push_back(columns_.size());
        }
        columns_.push_back(std::move(column));
    }
}

// The row is laid out as column count, fixed area, variable data, variable offsets with their
// count, then the mask. `values` must hold one entry per column, in order of declaration.
void JetTableLayout::encodeRow(const std::vector<FieldValue>& values,
                               std::vector<std::uint8_t>& out) {
    const std::size_t count = columns_.size();
    // Zeroed because a null fixed column writes nothing yet keeps its space.
    out.assign(2 + fixedSize_, 0);
    putU16(out.data(), static_cast<std::uint16_t>(count));
    // A set bit means the column has a value. Ten columns take two bytes, and column 9 is bit 1 of
    // the second.
    std::vector<std::uint8_t> mask((count + 7) / 8, 0);
    auto encode = [&](const JetColumn& column, std::vector<std::uint8_t>& into) {
        try {
            appendValue(column.declared, values[column.number], text_, into);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("column " + column.declared.name + ": " + error.what());
        }
        if (!values[column.number].isNull()) {
            mask[column.number / 8] |= static_cast<std::uint8_t>(1u << (column.number % 8));
        }
    };
    for (const JetColumn& column : columns_) {
        if (column.fixed) {
            scratch_.clear();
            // appendValue() can only append, so a fixed value is built in the scratch buffer and
            // then copied to its offset.
            encode(column, scratch_);
            std::copy(scratch_.begin(), scratch_.end(), out.begin() + 2 + column.fixedOffset);
        }
    }
    std::vector<std::uint16_t> starts;
    starts.reserve(variableCount_ + 1u);
    for (std::size_t index : variableOrder_) {
        // Recorded even for a null, whose start then equals the next one, giving it zero length.
        starts.push_back(static_cast<std::uint16_t>(out.size()));
        encode(columns_[index], out);
        if (out.size() > kMaxRowSize) {
            break;  // reported below, before the offsets could wrap
        }
    }
    // With a Long and a text stored in 10 bytes, the text starts at 6 and ends at 16, so 16, 6 and
    // the count 1 follow. With the mask byte the row takes 23 bytes. A table without variable
    // columns stores neither offsets nor count.
    if (variableCount_ > 0) {
        starts.push_back(static_cast<std::uint16_t>(out.size()));
        // The reader finds the offsets from the row's end: end-of-data first, then the
        // starts from the last variable column down to the first, then their count.
        std::for_each(starts.rbegin(), starts.rend(),
                      [&out](std::uint16_t start) { appendU16(out, start); });
        appendU16(out, variableCount_);
    }
    out.insert(out.end(), mask.begin(), mask.end());
    // Also catches the early exit above, since the row has only grown since then. After a throw,
    // `out` holds an incomplete row and must not be stored.
    if (out.size() > kMaxRowSize) {
        throw std::runtime_error("the row takes " + std::to_string(out.size()) +
                                 " bytes, more than the " + std::to_string(kMaxRowSize) +
                                 " a page holds");
    }
}

}  // namespace orvanta::jet
