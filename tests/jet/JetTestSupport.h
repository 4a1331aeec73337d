// Helpers of the engine tests: a small directory of our own, and reading a query's rows
// through the Recordset interface the program uses.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/DatabaseEngine.h"
#include "data/FieldValue.h"
#include "support/DirectoryFixture.h"

namespace orvanta::testing {

// The address sanitizer needs more address space than a decoder's cap allows, and its
// runtime must come first in every program: there decoders run without a cap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// Agencies with accents, nulls, empty texts, head offices and branches.
std::vector<AgencyRow> sampleAgencies();
std::vector<BrandRow> sampleBrands();

// The twelve columns a search selects, in order.
const std::vector<std::string>& directoryRecordColumns();

// "SELECT a, b FROM table".
std::string selectColumns(const std::string& table, const std::vector<std::string>& columns);

// Every row of the query, each value read by its column's bare name.
std::vector<std::vector<FieldValue>> readRows(Database& database, const std::string& query,
                                              const std::vector<FieldValue>& parameters,
                                              const std::vector<std::string>& columns);

std::string fileContents(const std::filesystem::path& file);

// The description of the EngineError that `work` throws; "no error" when it throws none.
std::string errorOf(const std::function<void()>& work);

}  // namespace orvanta::testing
