// What the writer refuses, and that its message says where: a fixture with a bad value
// must fail loudly rather than write a file that reads back differently.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "jetwriter/JetWriter.h"
#include "support/TempDirectory.h"

namespace orvanta::jet {
namespace {

using ::testing::HasSubstr;

// Hands the writer tables that it must refuse and checks the text of the exception. The small
// builders make cells, rows and columns, refusedCases() combines them so that each case breaks one
// rule, and the first test writes every case in turn. Expected messages are fragments, so they pin
// the place and the reason but not the full wording. The last test uses a valid table with a path
// that can't be created.
FieldValue t(const std::string& text) {
    return FieldValue::text(text);
}
FieldValue n(double number) {
    return FieldValue::number(number);
}

// Nombre is only 5 characters wide so that a short word can exceed it; the rows given must suit
// these two columns unless the mismatch is the point of the case.
WriterTable agencies(std::vector<std::vector<FieldValue>> rows) {
    return {"Agencias",
            {{"Nombre", WriterType::Text, 5}, {"Codigo", WriterType::Long}},
            std::move(rows)};
}

std::vector<WriterColumn> manyColumns(int count, WriterType type) {
    std::vector<WriterColumn> columns;
    columns.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Starting at 1000 gives each name four digits, so the names are distinct and equally
        // long, 19 characters, and the size of the definition grows evenly with the count.
        columns.push_back({"Columna_numero_" + std::to_string(1000 + i), type, 255});
    }
    return columns;
}

// The count is in characters: 255 of them take 765 bytes in the UTF-8 string but still fit a
// column of width 255, so the width check passes and the row size is what gets refused.
std::string euros(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "€";
    }
    return text;
}

struct RefusedCase {
    const char* what;
    std::vector<WriterTable> tables;
    const char* message;
};

std::vector<RefusedCase> refusedCases() {
    // A valid first row puts the fault of the first case in row 2, which shows that rows are
    // counted from 1.
    const std::vector<FieldValue> ok{t("Sol"), n(1)};
    // Several values lie just past a limit: 2147483648 is one above the largest LONG, and widths 0
    // and 256 surround the valid 1 to 255. "Peñalar" is 7 characters though 8 bytes. The NUL case
    // passes its length, as the string would otherwise end at "a". Nine texts of 510 bytes make
    // 4590, over the 4080 of a page, and 120 columns are fewer than 255, so it is the definition's
    // size that is refused.
    return {
        {"too few values", {agencies({ok, {t("Sol")}})}, "table Agencias, row 2: 1 values for 2"},
        {"text too long",
         {agencies({{t("Peñalar"), n(1)}})},
         "row 1, column Nombre: text of 7 characters is longer than the column's 5"},
        {"number in a text column", {agencies({{n(3), n(1)}})}, "column Nombre: expects a text"},
        {"text in a number column",
         {agencies({{t("a"), t("1")}})},
         "column Codigo: expects a number"},
        {"fraction in a LONG", {agencies({{t("a"), n(1.5)}})}, "not an integer in range"},
        {"LONG overflow", {agencies({{t("a"), n(2147483648.0)}})}, "not an integer in range"},
        {"not a number", {agencies({{t("a"), n(std::nan(""))}})}, "finite"},
        {"truncated UTF-8", {agencies({{t("\xC3"), n(1)}})}, "not valid UTF-8"},
        {"overlong UTF-8", {agencies({{t("\xC0\xAF"), n(1)}})}, "not valid UTF-8"},
        {"UTF-8 surrogate", {agencies({{t("\xED\xA0\x80"), n(1)}})}, "not valid UTF-8"},
        {"leading byte-order mark", {agencies({{t("\xEF\xBB\xBFSol"), n(1)}})}, "U+FEFF"},
        {"NUL character", {agencies({{t(std::string("a\0b", 3)), n(1)}})}, "NUL"},
        {"two tables differing in case",
         {agencies({}), {"AGENCIAS", {{"X", WriterType::Long}}, {}}},
         "two tables named AGENCIAS"},
        {"catalog name",
         {{"msysobjects", {{"X", WriterType::Long}}, {}}},
         "belongs to the catalog"},
        {"empty table name", {{"", {{"X", WriterType::Long}}, {}}}, "a name takes 1 to 64"},
        {"no columns", {{"T", {}, {}}}, "a table has 1 to 255 columns"},
        {"two columns differing in case",
         {{"T", {{"Codigo", WriterType::Long}, {"CODIGO", WriterType::Text, 5}}, {}}},
         "two columns named CODIGO"},
        {"text width 0", {{"T", {{"X", WriterType::Text, 0}}, {}}}, "holds 1 to 255 characters"},
        {"text width 256", {{"T", {{"X", WriterType::Text, 256}}, {}}}, "holds 1 to 255"},
        {"row larger than a page",  // nine texts of 255 "€", two bytes each
         {{"T", manyColumns(9, WriterType::Text), {std::vector<FieldValue>(9, t(euros(255)))}}},
         "more than the 4080 a page holds"},
        {"columns beyond one definition page",
         {{"T", manyColumns(120, WriterType::Long), {}}},
         "more than one page"},
    };
}

TEST(JetWriterErrors, RefusesWhatWouldNotReadBackAndSaysWhere) {
    testing::TempDirectory dir;
    for (const RefusedCase& c : refusedCases()) {
        SCOPED_TRACE(c.what);
        try {
            // All cases use the same file name, so only the tables differ from one case to the
            // next.
            writeJet4File(dir.file("refused.mdb").string(), c.tables);
            ADD_FAILURE() << "written without complaint";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST(JetWriterErrors, ReportsAFileThatCannotBeCreated) {
    testing::TempDirectory dir;
    // The parent folder doesn't exist, and the table is valid, so the path is the only reason to
    // fail.
    const std::string path = dir.file("no-such-folder/x.mdb").string();
    try {
        writeJet4File(path, {agencies({})});
        FAIL() << "written without complaint";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("cannot create " + path));
    }
}

}  // namespace
}  // namespace orvanta::jet
