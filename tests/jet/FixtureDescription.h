// What realistic-3k.json says the shared fixture holds, table by table and row by row in
// physical order, as the engine should read it: "" apart from null, numbers exact, dates
// as "YYYY-MM-DD HH:MM:SS".
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/FieldValue.h"

namespace orvanta::testing {

struct DescribedTable {
    std::vector<std::string> columns;
    std::vector<std::vector<FieldValue>> rows;  // one value per column, in column order
};

// Throws std::runtime_error when the description cannot be read.
std::map<std::string, DescribedTable> readFixtureDescription(const std::filesystem::path& jsonFile);

}  // namespace orvanta::testing
