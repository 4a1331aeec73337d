/*
 * Runs the mdbtools programs on a database file and parses what they print into headers, rows,
 * counts and names. Three of the readings go through a helper that takes any output on stderr as a
 * failure; the one that tells nulls apart calls the runner itself and checks just the exit code.
 * Both exports treat the first CSV record as the header, and empty output leaves the result empty.
 */
#include "MdbTools.h"

#include <sstream>
#include <stdexcept>

#include "CommandRunner.h"
#include "jetwriter/CsvReader.h"

namespace orvanta::testing {

namespace {

// A tool can exit with 0 and still have complained, so a non-empty stderr throws as well, with its
// text in the message.
std::string runClean(const std::vector<std::string>& argv) {
    const CommandResult result = runCommand(argv);
    if (result.exitCode != 0 || !result.err.empty()) {
        throw std::runtime_error(argv[0] + " exited with " + std::to_string(result.exitCode) +
                                 ": " + result.err);
    }
    return result.out;
}

std::vector<std::string> fieldTexts(const jet::CsvRecord& record) {
    std::vector<std::string> texts;
    for (const jet::CsvField& field : record.fields) {
        texts.push_back(field.text);
    }
    return texts;
}

}  // namespace

ExportedTable mdbExport(const std::filesystem::path& file, const std::string& table) {
    // Given for both -D and -T, so that date columns and date-time columns print alike.
    constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";
    const std::string out =
        runClean({"mdb-export", "-D", kDateFormat, "-T", kDateFormat, file.string(), table});
    const std::vector<jet::CsvRecord> records = jet::parseCsv(out);
    ExportedTable exported;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i == 0) {
            exported.header = fieldTexts(records[i]);
        } else {
            exported.rows.push_back(fieldTexts(records[i]));
        }
    }
    return exported;
}

ExportedValues mdbExportWithNulls(const std::filesystem::path& file, const std::string& table) {
    const CommandResult result = runCommand(
        {"mdb-export", "-0", "\\N", "-b", "hex", "-T", "%Y-%m-%d %H:%M:%S", file.string(), table});
    if (result.exitCode != 0) {
        throw std::runtime_error("mdb-export exited with " + std::to_string(result.exitCode) +
                                 ": " + result.err);
    }
    const std::vector<jet::CsvRecord> records = jet::parseCsv(result.out);
    ExportedValues exported;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i == 0) {
            exported.header = fieldTexts(records[i]);
            continue;
        }
        auto& row = exported.rows.emplace_back();
        for (const jet::CsvField& field : records[i].fields) {
            // The marker is the two characters \N without quotes. A quoted "\N" is a real text and
            // is kept.
            const bool null = !field.quoted && field.text == "\\N";
            row.push_back(null ? std::nullopt : std::optional<std::string>(field.text));
        }
    }
    return exported;
}

long mdbCount(const std::filesystem::path& file, const std::string& table) {
    // stol stops at the newline after the digits, so "12\n" gives 12; output without a number
    // makes it throw std::invalid_argument.
    return std::stol(runClean({"mdb-count", file.string(), table}));
}

std::vector<std::string> mdbTables(const std::filesystem::path& file) {
    std::istringstream lines(runClean({"mdb-tables", "-1", file.string()}));
    std::vector<std::string> tables;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            tables.push_back(line);
        }
    }
    return tables;
}

}  // namespace orvanta::testing
