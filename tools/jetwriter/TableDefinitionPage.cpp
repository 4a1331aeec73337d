/*
 * Serialises one table's definition into a single page: a fixed-size header, then a descriptor per
 * column, then the column names in the same order. The bytes are gathered in a growing vector, so
 * the header's two size fields are filled in only at the end, when the total is known and has been
 * checked against the page size. The rest of the page stays zero.
 */
#include "TableDefinitionPage.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "JetText.h"

namespace orvanta::jet {

namespace {

constexpr std::size_t kHeaderSize = 0x3F;  // columns follow directly: no indexes
constexpr std::uint16_t kSortOrderGeneral = 0x0409;
constexpr std::uint8_t kFlagFixed = 0x01;
constexpr std::uint8_t kFlagUpdatable = 0x02;
constexpr std::uint8_t kCompressedUnicode = 0x01;

void appendHeader(const TableDefinition& definition, std::vector<std::uint8_t>& out) {
    const JetTableLayout& layout = *definition.layout;
    const auto columnCount = static_cast<std::uint16_t>(layout.columns().size());
    out.assign(kHeaderSize, 0);
    out[0x00] = 0x02;
    out[0x01] = 0x01;
    putU32(&out[0x0C], 1625);
    putU32(&out[0x10], definition.rowCount);
    out[0x18] = 0x01;
    out[0x28] = definition.system ? 0x53 : 0x4E;
    putU16(&out[0x29], columnCount);
    putU16(&out[0x2B], layout.variableCount());
    putU16(&out[0x2D], columnCount);
    putU32(&out[0x37], definition.ownedPagesMap);
    putU32(&out[0x3B], definition.freeSpaceMap);
}

void appendColumnDescriptor(const JetColumn& column, std::vector<std::uint8_t>& out) {
    // resize zeroes the 25 new bytes, so fields not set below stay 0. d is valid only until out
    // grows again.
    const std::size_t at = out.size();
    out.resize(at + 25, 0);
    std::uint8_t* d = &out[at];
    d[0] = static_cast<std::uint8_t>(column.declared.type);
    putU16(d + 5, column.number);
    putU16(d + 7, column.variableIndex);
    putU16(d + 9, column.number);
    if (column.declared.type == JetType::Text || column.declared.type == JetType::Memo) {
        putU16(d + 11, kSortOrderGeneral);
        d[16] = kCompressedUnicode;
    }
    d[15] = static_cast<std::uint8_t>(kFlagUpdatable | (column.fixed ? kFlagFixed : 0));
    putU16(d + 21, column.fixedOffset);
    putU16(d + 23, column.length);
}

void appendColumnName(const JetColumn& column, std::vector<std::uint8_t>& out) {
    std::u16string name;
    decodeUtf8(column.declared.name, name);
    // The prefix counts bytes, not characters: "Id" is stored as 04 00 49 00 64 00.
    appendU16(out, static_cast<std::uint16_t>(2 * name.size()));
    appendUcs2(name, out);
}

}  // namespace

Page buildTableDefinitionPage(const TableDefinition& definition) {
    std::vector<std::uint8_t> bytes;
    appendHeader(definition, bytes);
    for (const JetColumn& column : definition.layout->columns()) {
        appendColumnDescriptor(column, bytes);
    }
    for (const JetColumn& column : definition.layout->columns()) {
        appendColumnName(column, bytes);
    }
    appendU16(bytes, 0xFFFF);  // no long-value column maps
    if (bytes.size() > kPageSize) {
        throw std::runtime_error("table " + definition.tableName +
                                 ": the column definitions take " + std::to_string(bytes.size()) +
                                 " bytes, more than one page (" + std::to_string(kPageSize) + ")");
    }
    // For a single column named Id the total is 63 + 25 + 6 + 2 = 96 bytes, so 0x08 gets 88 and
    // 0x02 gets kPageSize - 96. The subtraction can't wrap, because longer definitions were
    // refused above.
    putU16(&bytes[0x02], static_cast<std::uint16_t>(kPageSize - bytes.size()));
    putU32(&bytes[0x08], static_cast<std::uint32_t>(bytes.size() - 8));
    Page page{};
    std::memcpy(page.data(), bytes.data(), bytes.size());
    return page;
}

}  // namespace orvanta::jet
