// Whether a printed list, read back from its PDF, holds its entries whole and on the paper.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "PrintTestDoubles.h"

namespace orvanta::testing {

// What must be read back of one entry: its first line and its brands, in print order.
struct ExpectedEntry {
    std::string firstLine;
    std::vector<std::string> brands;
};

// The entry of each result row: name, code in parentheses and type; `brands` by row.
std::vector<ExpectedEntry> expectedEntries(const ResultRows& results,
                                           const std::vector<std::vector<std::string>>& brands);

// All of a document's text, every run of white space (line ends too) made one blank: lines
// wrapped at their blanks read as they were before.
std::string flowingText(const std::filesystem::path& pdf);

// Each entry's first line, in order, with its brands after it and before the next entry's;
// a first line printed again on a continued page is not taken for the next entry. Every
// word lies on the A4 paper.
void expectEntriesReadBack(const std::filesystem::path& pdf,
                           const std::vector<ExpectedEntry>& entries);

}  // namespace orvanta::testing
