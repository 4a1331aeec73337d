// The table definition (TDEF) page: a table's row count, columns and usage-map pointers.
#pragma once

#include <cstdint>
#include <string>

#include "JetBytes.h"
#include "JetTableLayout.h"

namespace orvanta::jet {

struct TableDefinition {
    std::string tableName;  // for messages only
    const JetTableLayout* layout = nullptr;
    std::uint32_t rowCount = 0;
    std::uint32_t ownedPagesMap = 0;  // row pointer of the map listing the table's data pages
    std::uint32_t freeSpaceMap = 0;   // row pointer of a map that only has to exist
    bool system = false;
};

// Throws std::runtime_error when the columns don't fit on one page.
Page buildTableDefinitionPage(const TableDefinition& definition);

}  // namespace orvanta::jet
