// The files saved by Access itself, every table that mdb-tables lists read through the
// engine and compared value by value with mdb-export's reading. Where mdb-export is no
// reference, the table of exceptions below says so column by column: the kinds the
// engine refuses by name, and dates before 1900, which mdb-export prints as "1900-01-00"
// and which are checked against their Jet value instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "JetTestSupport.h"
#include "data/EngineError.h"
#include "data/jet/JetEngine.h"
#include "support/MdbTools.h"
#include "support/SharedFixtures.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

enum class Reference {
    Refused,   // OLE, binary, calculated, extended date or unknown: naming it is an error
    JetValue,  // dates before 1900: the rows of kJetDates
};

struct ColumnException {
    std::string_view file;
    std::string_view table;
    std::string_view column;
    Reference reference;
};

// An entry applies only when file, table and column all match exactly; a column without one is
// compared with mdb-export's value. A Refused entry does two things: it keeps the column out of
// the table's query and has the engine's error for it checked.
constexpr std::array kExceptions = {
    ColumnException{"V1997_test2V1997.mdb", "MSP_PROJECTS", "RESERVED_BINARY_DATA",
                    Reference::Refused},  // OLE
    ColumnException{"V2007_test2V2007.accdb", "MSP_PROJECTS", "RESERVED_BINARY_DATA",
                    Reference::Refused},  // OLE
    ColumnException{"V2007_test2V2007.accdb", "MSysCompactError", "ErrorRecid",
                    Reference::Refused},  // binary
    ColumnException{"V2007_unsupportedFieldsTestV2007.accdb", "Test", "UnknownVar",
                    Reference::Refused},  // unknown kind 0x46
    ColumnException{"V2007_unsupportedFieldsTestV2007.accdb", "Test", "UnknownFix",
                    Reference::Refused},  // unknown kind 0x47
    ColumnException{"V2010_calcFieldTestV2010.accdb", "Table1", "LastFirst", Reference::Refused},
    ColumnException{"V2010_calcFieldTestV2010.accdb", "Table1", "LastFirstLen", Reference::Refused},
    ColumnException{"V2010_calcFieldTestV2010.accdb", "Table1", "MonthlySalary",
                    Reference::Refused},
    ColumnException{"V2010_calcFieldTestV2010.accdb", "Table1", "IsRich", Reference::Refused},
    ColumnException{"V2010_calcFieldTestV2010.accdb", "Table1", "AllNames", Reference::Refused},
    ColumnException{"V2010_calcFieldTestV2010.accdb", "Table1", "WeeklySalary", Reference::Refused},
    ColumnException{"V2010_calcFieldTestV2010.accdb", "Table1", "SalaryTest", Reference::Refused},
    ColumnException{"V2010_calcFieldTestV2010.accdb", "Table1", "BoolTest", Reference::Refused},
    ColumnException{"V2010_calcFieldTestV2010.accdb", "Table1", "DecimalTest", Reference::Refused},
    ColumnException{"V2010_calcFieldTestV2010.accdb", "Table1", "FloatTest", Reference::Refused},
    ColumnException{"V2010_calcFieldTestV2010.accdb", "Table1", "BigNumTest", Reference::Refused},
    ColumnException{"V2019_extDateTestV2019.accdb", "Table1", "DateExt",
                    Reference::Refused},  // extended date/time
    ColumnException{"V2019_extDateTestV2019.accdb", "Table1", "DateNormalCalc",
                    Reference::Refused},  // calculated
    ColumnException{"V2007_oldDatesV2007.accdb", "Table1", "DateField", Reference::JetValue},
    ColumnException{"V2019_extDateTestV2019.accdb", "Table1", "DateNormal", Reference::JetValue},
};

// The stored value of each date before 1900 in the columns above, by row: days since
// 1899-12-30, whose integer part is the day and whose fraction, without its sign, the time.
struct JetDate {
    std::string_view file;
    // Counted from 0 in the order both readings return the rows, so it is valid only while that
    // order stays the same.
    std::size_t row;
    double value;
};

constexpr std::array kJetDates = {
    JetDate{"V2007_oldDatesV2007.accdb", 0, -115858},
    JetDate{"V2007_oldDatesV2007.accdb", 1, -115859},
    JetDate{"V2007_oldDatesV2007.accdb", 2, -149008},
    JetDate{"V2007_oldDatesV2007.accdb", 3, -185532},
    JetDate{"V2019_extDateTestV2019.accdb", 6, -231762.53125},
    JetDate{"V2019_extDateTestV2019.accdb", 7, -49141.53125},
    JetDate{"V2019_extDateTestV2019.accdb", 8, -657270.53125},
};

// Returns an empty optional for an ordinary column. Callers compare the result directly with a
// Reference, and an empty optional is unequal to each of them.
std::optional<Reference> exceptionFor(std::string_view file, std::string_view table,
                                      std::string_view column) {
    for (const ColumnException& exception : kExceptions) {
        if (exception.file == file && exception.table == table && exception.column == column) {
            return exception.reference;
        }
    }
    return std::nullopt;
}

// The civil date of a day count from 1970-01-01 in the proleptic Gregorian calendar, by the
// standard library's calendar, so that the reference does not share the reader's own.
std::string civilDate(long long days) {
    // Converting from sys_days does the calendar work: day 0 gives 1970-01-01 and day 10957 gives
    // 2000-01-01. The year is padded to four digits below, so year 100 prints as 0100.
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// Turns a Jet value into the text form the engine's dates are compared in. For -657270.53125 the
// day is -657270, which is 0100-06-14, and 0.53125 of 86400 seconds is 45900, which is 12:45:00.
std::string jetDateText(double value) {
    constexpr long long kDaysFrom1899To1970 = 25569;
    // Truncates toward zero because the fraction is a time of day even on a negative value.
    // Rounding down would put -1.25 on day -2 instead of day -1 at 06:00.
    const double day = std::trunc(value);
    const auto seconds = static_cast<long long>(std::llround(std::fabs(value - day) * 86400));
    char time[64];
    std::snprintf(time, sizeof time, " %02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return civilDate(static_cast<long long>(day) - kDaysFrom1899To1970) + time;
}

// Finds the expected text by file and row alone, without table or column, so a file can have only
// one JetValue column in kJetDates. An empty result means the row has no entry, which the caller
// reports as a failure.
std::optional<std::string> jetDateReference(std::string_view file, std::size_t row) {
    for (const JetDate& date : kJetDates) {
        if (date.file == file && date.row == row) {
            return jetDateText(date.value);
        }
    }
    return std::nullopt;
}

// Numbers equal as numbers; a single equal when both round to the same float.
bool sameValue(const FieldValue& read, const std::optional<std::string>& exported) {
    // A null matches only a null: if just one side is missing, the values differ, and neither is
    // looked into further.
    if (!exported || read.isNull()) {
        return !exported && read.isNull();
    }
    if (read.isText()) {
        return read.textValue() == *exported;
    }
    char* end = nullptr;
    const double reference = std::strtod(exported->c_str(), &end);
    const double number = read.numberValue();
    // The whole exported text has to be a number: the first test rejects text where nothing was
    // parsed, the second rejects trailing characters. The float comparison accepts a single such
    // as 0.1, which widened to double is 0.10000000149 and so differs from the parsed 0.1.
    return end != exported->c_str() && *end == '\0' &&
           (number == reference || static_cast<float>(number) == static_cast<float>(reference));
}

std::string bracketed(std::string_view name) {
    return "[" + std::string(name) + "]";
}

// Columns appear in the order given, which lets the caller match values to names by index. For
// DateField in Table1 it builds SELECT [DateField] FROM [Table1].
std::string selectOf(const std::vector<std::string>& columns, std::string_view table) {
    std::string query = "SELECT ";
    for (std::size_t c = 0; c < columns.size(); ++c) {
        query += (c == 0 ? "" : ", ") + bracketed(columns[c]);
    }
    return query + " FROM " + bracketed(table);
}

// Returns the engine's message, or an empty string if the query opened. Only EngineError is
// caught; another exception goes on to the caller.
std::string errorOf(Database& database, const std::string& query) {
    try {
        database.OpenRecordset(query, {});
    } catch (const EngineError& error) {
        return error.description();
    }
    return "";
}

// What one table is checked against. readColumns keeps the order of the reference header but can
// be shorter, so an index into one is not an index into the other.
struct TableCheck {
    std::string file;
    std::string table;
    ExportedValues reference;
    std::vector<std::string> readColumns;  // the header without the refused columns
};

// Queries the refused column by itself, so the error can come from no other column, and compares
// the full message, including the column's name.
void expectRefusedByName(Database& database, const TableCheck& check, std::string_view column) {
    EXPECT_EQ(errorOf(database, selectOf({std::string(column)}, check.table)),
              "La columna «" + std::string(column) + "» es de un tipo que no se puede leer.")
        << check.file << " " << check.table;
}

void expectRowsAsExported(Database& database, const TableCheck& check) {
    const auto rows =
        readRows(database, selectOf(check.readColumns, check.table), {}, check.readColumns);
    // An assertion rather than an expectation, because the loop below indexes the reference rows
    // by the engine's row number.
    ASSERT_EQ(rows.size(), check.reference.rows.size()) << check.file << " " << check.table;
    const auto& header = check.reference.header;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t c = 0; c < check.readColumns.size(); ++c) {
            const std::string& name = check.readColumns[c];
            // Maps the column's place in the query to its place in the exported header; the two
            // drift apart after the first refused column. at() throws if the name was not found.
            const std::size_t at = static_cast<std::size_t>(
                std::find(header.begin(), header.end(), name) - header.begin());
            std::optional<std::string> expected = check.reference.rows[row].at(at);
            // Only the values mdb-export prints as 1900-01-00 are replaced. Later dates in the
            // same column, and nulls, are still compared as exported.
            if (exceptionFor(check.file, check.table, name) == Reference::JetValue && expected &&
                expected->starts_with("1900-01-00")) {
                expected = jetDateReference(check.file, row);
                // A date before 1900 without an entry in kJetDates stops this table's check here,
                // rather than being compared with a missing value and reported as a mismatch.
                ASSERT_TRUE(expected) << check.file << " row " << row << " needs its Jet value";
            }
            EXPECT_TRUE(sameValue(rows[row][c], expected))
                << check.file << " " << check.table << " row " << row << " " << name << ": read «"
                << rows[row][c].toText() << "», expected «" << expected.value_or("\\N") << "»";
        }
    }
}

// Each refused column is queried separately first, then the remaining columns are read together in
// one query.
void checkTable(Database& database, const TableCheck& check) {
    for (const std::string& column : check.reference.header) {
        if (exceptionFor(check.file, check.table, column) == Reference::Refused) {
            expectRefusedByName(database, check, column);
        }
    }
    expectRowsAsExported(database, check);
}

TableCheck tableCheck(const std::filesystem::path& file, const std::string& table) {
    TableCheck check{file.filename().string(), table, mdbExportWithNulls(file, table), {}};
    for (const std::string& column : check.reference.header) {
        // Columns marked JetValue stay in, as the engine can read them; only the refused ones
        // would make the whole query fail.
        if (exceptionFor(check.file, table, column) != Reference::Refused) {
            check.readColumns.push_back(column);
        }
    }
    return check;
}

TEST(AccessFilesRead, EveryListedTableReadsAsMdbExportReadsIt) {
    const auto fixtures = sharedFixturesDirectory();
    if (!fixtures || !std::filesystem::is_directory(*fixtures / "access")) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    TempDirectory directory;  // copies: the engine opens its files exclusively
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(*fixtures / "access")) {
        if (entry.path().extension() == ".md") {
            continue;
        }
        // The copy keeps the original's file name. The engine opens the copy, while the mdb tools
        // read the original.
        const auto copy =
            directory.writeFile(entry.path().filename().string(), fileContents(entry.path()));
        JetEngine engine;
        const auto database = engine.OpenDatabase(copy.string(), true, true);
        for (const std::string& table : mdbTables(entry.path())) {
            SCOPED_TRACE(entry.path().filename().string() + " " + table);
            // An engine error in one table is recorded as a failure and the loop goes on with the
            // next table; the trace above adds the file and table to the message.
            try {
                checkTable(*database, tableCheck(entry.path(), table));
            } catch (const EngineError& error) {
                ADD_FAILURE() << error.description();
            }
            ++tables;
        }
        database->Close();
    }
    // Without this the test would pass when the directory holds no databases or no tables are
    // listed.
    EXPECT_GT(tables, 0);
}

// A few dates before 1900 computed here from their Jet value, against the engine's text.
TEST(AccessFilesRead, DatesBeforeNineteenHundredFollowTheJetValue) {
    // These check the reference helper itself, without opening a database: whole days, negative
    // values with a time, and a date after 1900.
    EXPECT_EQ(jetDateText(-115858), "1582-10-15 00:00:00");
    EXPECT_EQ(jetDateText(-657270.53125), "0100-06-14 12:45:00");
    EXPECT_EQ(jetDateText(-1.25), "1899-12-29 06:00:00");
    EXPECT_EQ(jetDateText(36526.5), "2000-01-01 12:00:00");
}

}  // namespace
}  // namespace orvanta::testing
