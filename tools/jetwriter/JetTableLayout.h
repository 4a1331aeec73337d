// Where each column of a table lives in a Jet 4 row, and how one row of values is encoded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/FieldValue.h"

namespace orvanta::jet {

enum class JetType : std::uint8_t {
    Int = 0x03,
    Long = 0x04,
    Double = 0x07,
    DateTime = 0x08,
    Text = 0x0A,
    Ole = 0x0B,  // only ever null: the catalog's property column
    Memo = 0x0C,
};

struct JetColumnDeclaration {
    std::string name;
    JetType type;
    int maxChars = 0;  // Text only
};

struct JetColumn {
    JetColumnDeclaration declared;
    std::uint16_t number = 0;  // also the column's bit in the row's null mask
    bool fixed = false;
    std::uint16_t fixedOffset = 0;    // fixed columns: offset after the row's column count
    std::uint16_t variableIndex = 0;  // variable columns: position among them
    std::uint16_t length = 0;         // the length the table definition declares
};

class JetTableLayout {
  public:
    explicit JetTableLayout(const std::vector<JetColumnDeclaration>& declarations);

    const std::vector<JetColumn>& columns() const { return columns_; }
    std::uint16_t variableCount() const { return variableCount_; }

    // Encodes one row into `out` (replaced). Throws std::runtime_error naming the column of
    // a value that doesn't fit.
    void encodeRow(const std::vector<FieldValue>& values, std::vector<std::uint8_t>& out);

  private:
    std::vector<JetColumn> columns_;
    std::vector<std::size_t> variableOrder_;  // column indexes by variable index
    std::uint16_t fixedSize_ = 0;
    std::uint16_t variableCount_ = 0;
    std::vector<std::uint8_t> scratch_;
    std::u16string text_;
};

// Appends the stored bytes of `value` for `column`, or throws std::runtime_error saying why
// it can't be stored. Appends nothing for null.
void appendValue(const JetColumnDeclaration& column, const FieldValue& value,
                 std::u16string& textScratch, std::vector<std::uint8_t>& out);

}  // namespace orvanta::jet
