// CSV files into tables: RFC 4180 quoting, typed headers, null versus empty text, and
// errors that name the file and line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jetwriter/CsvReader.h"
#include "jetwriter/CsvTableImport.h"
#include "support/CommandRunner.h"
#include "support/MdbTools.h"
#include "support/TempDirectory.h"

namespace orvanta::jet {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A field as "text" or, quoted, as "\"text\"": enough to state each case in one line.
std::vector<std::string> shown(const CsvRecord& record) {
    // Fields stay in file order, and the marks are put back around quoted ones because the text
    // alone can't show the difference: an unquoted empty field gives nothing, a quoted one gives
    // two quote marks. Inner quotes are not doubled again, so say "hi" simply gains an outer pair.
    std::vector<std::string> fields;
    for (const CsvField& field : record.fields) {
        fields.push_back(field.quoted ? "\"" + field.text + "\"" : field.text);
    }
    return fields;
}

// The expected records are written in the notation of shown(), so a case also states which fields
// were quoted.
struct ParseCase {
    const char* input;
    std::vector<std::vector<std::string>> records;
};

TEST(CsvReader, SplitsRecordsAndFieldsAsRfc4180Says) {
    // CRLF, LF and a lone CR each end a record, yet inside quotes a line break is data. A final
    // line break closes the last record without starting another: empty input gives no records,
    // while a single LF gives one record with one empty field. A leading UTF-8 byte order mark is
    // not part of the first field.
    const std::vector<ParseCase> cases{
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a\rb\r", {{"a"}, {"b"}}},
        {"\"x, y\",\"say \"\"hi\"\"\"\n", {{"\"x, y\"", R"("say "hi"")"}}},
        {"\"two\r\nlines\",z\n", {{"\"two\r\nlines\"", "z"}}},
        {",\"\",\n", {{"", "\"\"", ""}}},
        {"\xEF\xBB\xBFname\n", {{"name"}}},
        {"", {}},
        {"\n", {{""}}},
        {"Peñalara,€\n", {{"Peñalara", "€"}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.input);
        std::vector<std::vector<std::string>> records;
        for (const CsvRecord& record : parseCsv(c.input)) {
            records.push_back(shown(record));
        }
        EXPECT_EQ(records, c.records);
    }
}

TEST(CsvReader, NumbersRecordsByTheLineTheyStartOn) {
    const auto records = parseCsv("h\n\"a\nb\nc\"\nd\n");
    // Fatal on a wrong count, since the checks below index into the records.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].line, 2u);
    EXPECT_EQ(records[2].line, 5u);
}

struct BadCase {
    const char* input;
    std::size_t line;
    const char* message;
};

TEST(CsvReader, RejectsMalformedQuotingWithItsLine) {
    const std::vector<BadCase> cases{
        {"h\nab\"c\n", 2, "a quote inside an unquoted field"},
        {"h\n\"ab\"c\n", 2, "text after the closing quote"},
        {"h\nx\n\"never\nclosed\n", 3, "never closed"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.input);
        try {
            parseCsv(c.input);
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const CsvError& error) {
            EXPECT_EQ(error.line(), c.line);
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST(CsvTableImport, TypesColumnsAndTellsNullFromEmptyText) {
    // The contents are passed in as a string, so the path serves only to name the table: its
    // folder and extension are dropped. The header mixes "long", "Double" and "TEXT" because type
    // names are matched whatever their case.
    const WriterTable table =
        csvTable("/data/Agencias.csv",
                 "DSAGENCIA:text(50),CDAGENCIA:long,TARIFA:Double,ALTA:date,NOTA:TEXT\n"
                 "\"Viajes O'Donnell, S.L.\",12,1.25,2023-03-15 12:00:00,\n"
                 "\"\",,,,\"\"\n");
    EXPECT_EQ(table.name, "Agencias");
    ASSERT_EQ(table.columns.size(), 5u);
    EXPECT_EQ(table.columns[0].type, WriterType::Text);
    EXPECT_EQ(table.columns[0].maxChars, 50);
    EXPECT_EQ(table.columns[1].type, WriterType::Long);
    EXPECT_EQ(table.columns[2].type, WriterType::Double);
    EXPECT_EQ(table.columns[3].type, WriterType::DateTime);
    // A text column without a width gets the full 255 characters.
    EXPECT_EQ(table.columns[4].maxChars, 255);
    ASSERT_EQ(table.rows.size(), 2u);
    // Noon on 2023-03-15 is day 45000 plus half a day. The last field, empty and unquoted after
    // the trailing comma, is null even though its column is text.
    EXPECT_THAT(table.rows[0], ElementsAre(FieldValue::text("Viajes O'Donnell, S.L."),
                                           FieldValue::number(12), FieldValue::number(1.25),
                                           FieldValue::number(45000.5), FieldValue::null()));
    // Both text columns hold a quoted empty field here, which gives empty text; the three bare
    // ones between them give null.
    EXPECT_THAT(table.rows[1],
                ElementsAre(FieldValue::text(""), FieldValue::null(), FieldValue::null(),
                            FieldValue::null(), FieldValue::text("")));
}

TEST(CsvTableImport, ReadsDatesAsDaysSince18991230) {
    // Day 0 is 1899-12-30, so 1900-01-01 is day 2. The time is a fraction of a day: 18:00 adds
    // 18/24, or 0.75.
    EXPECT_EQ(parseCsvDate("1900-01-01"), 2);
    EXPECT_EQ(parseCsvDate("2000-01-01"), 36526);
    EXPECT_EQ(parseCsvDate("2024-02-29 18:00:00"), 45351.75);
    // 1900 was no leap year, being a century not divisible by 400. Months need two digits, a blank
    // parts date from time, and hour 24 is refused. 1899-12-31 is refused too, though it would
    // count as day 1.
    for (const char* bad : {"2023-02-29", "1900-02-29", "2023-13-01", "2023-1-01",
                            "2023-01-01T00:00:00", "2023-01-01 24:00:00", "1899-12-31", "ayer"}) {
        EXPECT_THROW(parseCsvDate(bad), std::runtime_error) << bad;
    }
}

TEST(CsvTableImport, ErrorsNameTheFileAndLine) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"", "T.csv: the file is empty"},
        {"A\n", "T.csv:1: column heading \"A\" lacks a type"},
        {"A:int\n", "T.csv:1: unknown column type \"int\""},
        {"A:text(x)\n", "T.csv:1: bad text width"},
        {"A:text(300)\n1\n", "T.csv:1: column A: a text column holds 1 to 255 characters"},
        {":long\n", "T.csv:1: column \"\": a name takes 1 to 64 characters"},
        {"A:long,B:text\n1,x\n2\n", "T.csv:3: 1 fields where the header has 2"},
        {"A:long\n1\n1.5\n", "T.csv:3: column A: value 1.5 is not an integer"},
        {"A:double\nabc\n", "T.csv:2: column A: \"abc\" is not a number"},
        {"A:text(3)\n\"a\nb\",\n", "T.csv:2: 2 fields"},
        {"A:text(3)\n\"a\nbcd\"\n", "T.csv:2: column A: text of 5 characters"},
        {"A:date\n2023-02-30\n", "T.csv:2: column A: bad date \"2023-02-30\""},
        {"A:text\n\"x\n", "T.csv:2: a quoted field that is never closed"},
    };
    for (const auto& [contents, message] : cases) {
        SCOPED_TRACE(contents);
        try {
            csvTable("T.csv", contents);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            // A substring is enough, so a case may give just the start of a message, as "2 fields"
            // does.
            EXPECT_THAT(error.what(), HasSubstr(message));
        }
    }
}

#ifndef ORVANTA_MKMDB
#error "ORVANTA_MKMDB names the orvanta-mkmdb program"
#endif

TEST(OrvantaMkmdb, WritesOneTablePerCsvFile) {
    testing::TempDirectory dir;
    // This file ends its lines with CRLF and the next with LF; the program must take both in one
    // run.
    const auto agencias = dir.writeFile("Agencias.csv",
                                        "DSAGENCIA:text,CDAGENCIA:long,FECHA_ALTA:date\r\n"
                                        "\"Rutas del Sur\",7,2001-05-20\r\n"
                                        "\"Turismo \"\"Peñalara\"\"\",,\r\n");
    const auto marcas = dir.writeFile("MARCAS.csv", "DSMARCA:text(100)\nSol y Mar\n\n\"\"\n");
    const auto out = dir.file("out.mdb");

    // The output path comes first, then the CSV files, one for each table.
    const testing::CommandResult result =
        testing::runCommand({ORVANTA_MKMDB, out.string(), agencias.string(), marcas.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(testing::mdbTables(out), ElementsAre("Agencias", "MARCAS"));
    // The date had no time and reads back as midnight. The nulls of the second row export as empty
    // strings, so this check alone can't tell them from empty text.
    EXPECT_THAT(testing::mdbExport(out, "Agencias").rows,
                ElementsAre(ElementsAre("Rutas del Sur", "7", "2001-05-20 00:00:00"),
                            ElementsAre("Turismo \"Peñalara\"", "", "")));
    // an empty line is one empty field: null here, as the "" after it is the empty text;
    // both read back empty
    EXPECT_THAT(testing::mdbExport(out, "MARCAS").rows,
                ElementsAre(ElementsAre("Sol y Mar"), ElementsAre(""), ElementsAre("")));
}

TEST(OrvantaMkmdb, FailsWithFileAndLineOnStderr) {
    testing::TempDirectory dir;
    const auto bad = dir.writeFile("Bad.csv", "A:long\n1\nuno\n");
    const testing::CommandResult result =
        testing::runCommand({ORVANTA_MKMDB, dir.file("out.mdb").string(), bad.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("Bad.csv:3: column A: \"uno\" is not a number"));

    // An output path with no CSV file after it is a usage error, not a request for an empty
    // database.
    const testing::CommandResult usage = testing::runCommand({ORVANTA_MKMDB, "only.mdb"});
    EXPECT_EQ(usage.exitCode, 1);
    EXPECT_THAT(usage.err, HasSubstr("usage: orvanta-mkmdb"));

    // The path is named but no file is written there. The message has no line number, as nothing
    // could be read.
    const testing::CommandResult missing = testing::runCommand(
        {ORVANTA_MKMDB, dir.file("out.mdb").string(), dir.file("Missing.csv").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.err, HasSubstr("Missing.csv: cannot read the file"));
}

}  // namespace
}  // namespace orvanta::jet
