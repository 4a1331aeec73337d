/*
 * Turns CSV contents into a WriterTable. The first record becomes the typed columns, and each
 * later record becomes a row converted against those columns, so the header must be parsed first.
 * Errors gain their context on the way out: a conversion throws a bare message, rowValues puts the
 * column name before it, and csvTable adds the path and the line where the record starts. The
 * first error ends the import, and no partial table is returned.
 */
#include "CsvTableImport.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "CsvReader.h"

namespace orvanta::jet {

namespace {

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// Succeeds only if the number takes up the whole text: "12" passes, while "12a", " 12", "+12" and
// the empty text fail. std::from_chars ignores the locale, so the decimal separator is a point on
// any machine.
template <typename Number>
bool parseWhole(std::string_view text, Number& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Needs a type that starts with "text(". For "text(50)", eight characters long, the digits are the
// two from index 5. For a bare "text(" the length wraps around, substr yields an empty view and
// the missing parenthesis is then reported.
int parseTextWidth(std::string_view type) {
    // "text(N)": the digits between the parentheses
    const std::string_view digits = type.substr(5, type.size() - 6);
    int width = 0;
    if (!type.ends_with(')') || !parseWhole(digits, width)) {
        throw std::runtime_error("bad text width in \"" + std::string(type) + "\"");
    }
    return width;
}

WriterColumn parseColumnHeading(const CsvField& heading) {
    // The last colon splits the heading, so a name may hold colons itself: "a:b:long" is a Long
    // column named "a:b".
    const std::size_t colon = heading.text.rfind(':');
    if (colon == std::string::npos) {
        throw std::runtime_error("column heading \"" + heading.text +
                                 "\" lacks a type (NAME:text, NAME:long, ...)");
    }
    WriterColumn column{heading.text.substr(0, colon), WriterType::Text};
    // Only the type is lowered, so "Total:LONG" works and the column name keeps its case.
    const std::string type = lowerAscii(std::string_view(heading.text).substr(colon + 1));
    if (type == "long") {
        column.type = WriterType::Long;
    } else if (type == "double") {
        column.type = WriterType::Double;
    } else if (type == "date") {
        column.type = WriterType::DateTime;
    } else if (type.starts_with("text(")) {
        column.maxChars = parseTextWidth(type);
    } else if (type != "text") {
        throw std::runtime_error("unknown column type \"" + type + "\" (text, text(N), long, " +
                                 "double or date)");
    }
    checkColumnDefinition(column);
    return column;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be within 1 to 12, as it indexes the table.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 of a proleptic Gregorian date.
long daysFromCivil(int year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other day of that year.
    year -= month <= 2 ? 1 : 0;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    // Day of the March-based year, from 0: 1 March gives 0 and 1 January gives 1532 / 5 = 306.
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

[[noreturn]] void badDate(std::string_view text) {
    throw std::runtime_error("bad date \"" + std::string(text) +
                             "\" (YYYY-MM-DD or YYYY-MM-DD HH:MM:SS, from 1900 on)");
}

// Reads one part of a date and checks it against inclusive bounds. It takes the whole text so that
// the error quotes the full date and not just the part. The caller must have checked the length,
// since substr throws when `at` lies past the end.
int datePart(std::string_view text, std::size_t at, std::size_t length, int low, int high) {
    int value = 0;
    if (!parseWhole(text.substr(at, length), value) || value < low || value > high) {
        badDate(text);
    }
    return value;
}

// Long columns are read as double too, so "1.5" gets through this step whatever the column type.
FieldValue parseNumber(const WriterColumn& column, const std::string& text) {
    if (column.type == WriterType::DateTime) {
        return FieldValue::number(parseCsvDate(text));
    }
    double value = 0;
    if (!parseWhole(std::string_view(text), value)) {
        throw std::runtime_error("\"" + text + "\" is not a number");
    }
    return FieldValue::number(value);
}

FieldValue fieldValue(const WriterColumn& column, const CsvField& field) {
    // An empty field becomes the empty text only when it is quoted and the column is Text. Null
    // returns here, before any parsing or fit check.
    if (field.text.empty() && (!field.quoted || column.type != WriterType::Text)) {
        return FieldValue::null();
    }
    FieldValue value = column.type == WriterType::Text ? FieldValue::text(field.text)
                                                       : parseNumber(column, field.text);
    checkValueFits(column, value);
    return value;
}

std::vector<FieldValue> rowValues(const std::vector<WriterColumn>& columns,
                                  const CsvRecord& record) {
    // A blank line holds one empty field, so it is refused in a table of several columns and
    // becomes a null row in a table of one.
    if (record.fields.size() != columns.size()) {
        throw std::runtime_error(std::to_string(record.fields.size()) + " fields where the " +
                                 "header has " + std::to_string(columns.size()));
    }
    std::vector<FieldValue> values;
    values.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        try {
            values.push_back(fieldValue(columns[i], record.fields[i]));
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("column " + columns[i].name + ": " + error.what());
        }
    }
    return values;
}

[[noreturn]] void failAt(const std::string& path, std::size_t line, const char* message) {
    throw std::runtime_error(path + ":" + std::to_string(line) + ": " + message);
}

}  // namespace

// Whole days come from the difference of two day counts and the time is added as a fraction of a
// day: 1900-01-01 12:00:00 gives -25567 + 25569 = 2 days and 43200 / 86400, so 2.5.
double parseCsvDate(std::string_view text) {
    // The length is tested first, which keeps the fixed positions after it within the text.
    if ((text.size() != 10 && text.size() != 19) || text[4] != '-' || text[7] != '-' ||
        (text.size() == 19 && (text[10] != ' ' || text[13] != ':' || text[16] != ':'))) {
        badDate(text);
    }
    const int year = datePart(text, 0, 4, 1900, 9999);
    const int month = datePart(text, 5, 2, 1, 12);
    // The day's upper bound needs the year and month already checked: 1900-02-29 is refused, as
    // 1900 is not a leap year.
    const int day = datePart(text, 8, 2, 1, daysInMonth(year, month));
    double seconds = 0;
    if (text.size() == 19) {
        seconds = datePart(text, 11, 2, 0, 23) * 3600.0 + datePart(text, 14, 2, 0, 59) * 60.0 +
                  datePart(text, 17, 2, 0, 59);
    }
    const long days = daysFromCivil(year, month, day) - daysFromCivil(1899, 12, 30);
    return static_cast<double>(days) + seconds / 86400.0;
}

WriterTable csvTable(const std::string& path, std::string_view contents) {
    std::vector<CsvRecord> records;
    try {
        records = parseCsv(contents);
    } catch (const CsvError& error) {
        failAt(path, error.line(), error.what());
    }
    if (records.empty()) {
        throw std::runtime_error(path + ": the file is empty; it needs a header line");
    }
    // Directories and the last extension are dropped: "data/Clientes.csv" names the table
    // "Clientes".
    WriterTable table{std::filesystem::path(path).stem().string(), {}, {}};
    try {
        for (const CsvField& heading : records.front().fields) {
            table.columns.push_back(parseColumnHeading(heading));
        }
    } catch (const std::runtime_error& error) {
        failAt(path, records.front().line, error.what());
    }
    // Record 0 is the header, so a file with nothing else gives a table without rows.
    for (std::size_t i = 1; i < records.size(); ++i) {
        try {
            table.rows.push_back(rowValues(table.columns, records[i]));
        } catch (const std::runtime_error& error) {
            failAt(path, records[i].line, error.what());
        }
    }
    return table;
}

WriterTable readCsvTable(const std::string& path) {
    // Binary mode leaves the line ends to the CSV parser, which accepts all three kinds.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    if (!in || !(contents << in.rdbuf())) {
        throw std::runtime_error(path + ": cannot read the file: " + std::strerror(errno));
    }
    return csvTable(path, contents.view());
}

}  // namespace orvanta::jet
