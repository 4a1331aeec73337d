// A table from a CSV file: the file's base name names the table, the header line names and
// types the columns (NAME:text, NAME:text(50), NAME:long, NAME:double, NAME:date).
// An empty unquoted field is null, a quoted "" the empty text; in number and date columns
// any empty field is null. Dates read YYYY-MM-DD or YYYY-MM-DD HH:MM:SS.
#pragma once

#include <string>
#include <string_view>

#include "JetWriter.h"

namespace orvanta::jet {

// Throws std::runtime_error whose message starts with "FILE:LINE: " (or "FILE: ").
WriterTable readCsvTable(const std::string& path);

// The same, from contents already read; `path` names the file and the table.
WriterTable csvTable(const std::string& path, std::string_view contents);

// Days since 1899-12-30 of "YYYY-MM-DD[ HH:MM:SS]"; throws std::runtime_error otherwise.
double parseCsvDate(std::string_view text);

}  // namespace orvanta::jet
