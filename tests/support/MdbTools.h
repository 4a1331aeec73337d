// A second opinion on a database file: what mdbtools' own command-line tools read from it.
// Each call throws std::runtime_error when the tool fails or prints anything on stderr (for
// instance a row it had to drop), so a test can't pass over a damaged file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvanta::testing {

struct ExportedTable {
    std::vector<std::string> header;
    // Field texts as mdb-export prints them: null and "" both as an empty field, dates as
    // "YYYY-MM-DD HH:MM:SS", numbers in C notation.
    std::vector<std::vector<std::string>> rows;
};

ExportedTable mdbExport(const std::filesystem::path& file, const std::string& table);

// The reading of a file saved by Access: every field as `mdb-export -0 '\N'` prints it,
// a null as nothing, dates as "YYYY-MM-DD HH:MM:SS", binary data in hex. mdb-export warns
// on stderr of the kinds it cannot print (and prints them as null), so only its exit
// status counts here.
struct ExportedValues {
    std::vector<std::string> header;
    std::vector<std::vector<std::optional<std::string>>> rows;
};
ExportedValues mdbExportWithNulls(const std::filesystem::path& file, const std::string& table);
long mdbCount(const std::filesystem::path& file, const std::string& table);  // the stored count
std::vector<std::string> mdbTables(const std::filesystem::path& file);       // user tables

}  // namespace orvanta::testing
