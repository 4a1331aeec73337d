// RFC 4180 records: comma-separated fields, double-quoted where they hold commas, quotes or
// line breaks, a doubled quote standing for one. Lines may end in CR LF, LF or CR.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::jet {

struct CsvField {
    std::string text;
    bool quoted = false;  // tells the empty text ("") from an empty field
};

struct CsvRecord {
    std::size_t line = 0;  // where the record starts, counted from 1
    std::vector<CsvField> fields;
};

class CsvError : public std::runtime_error {
  public:
    CsvError(std::size_t line, const std::string& message)
        : std::runtime_error(message), line_(line) {}
    std::size_t line() const { return line_; }

  private:
    std::size_t line_;
};

// Every record of `contents`; a UTF-8 byte-order mark at the start is skipped, and a line
// end after the last record adds no record. Throws CsvError on malformed quoting.
std::vector<CsvRecord> parseCsv(std::string_view contents);

}  // namespace orvanta::jet
