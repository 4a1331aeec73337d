#include "print/AgencyEntry.h"

#include <gmock/gmock.h>

#include "PrintFixture.h"
#include "print/PageHeader.h"

namespace orvanta::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// At 9 points a line is 207 twips, a character 90 twips wide and 99 in bold.
constexpr float line = 207;
constexpr float firstEntry = 1417.5f;

class AgencyEntryTest : public PrintFixture {
  protected:
    void SetUp() override {
        results.rows.push_back(agencyRow("Viajes Sol", "VS 12", "Calle Mayor 1", "06001 Badajoz",
                                         "924000000", "924000001", "Minorista", "0"));
        // Withheld on screen, printed all the same.
        results.rows.back()[9] = "SÍ";
        engine.brands[{"VS", 12}] = {FieldValue::text("Iberia Tours"), FieldValue::text(""),
                                     FieldValue::text("Sol Express")};
        CabeceraImpresion(context);
    }

    // Prints row 0 with the given columns as the first entry of a page and returns the
    // texts of its entry; a new page header is then ready for the next call.
    std::vector<PrintedText> printRow(const ResultEntries& row) {
        results.rows.at(0) = row;
        ImprimeFicha(context, 0);
        entryEndY = printer.currentY();
        surface.endDocument();
        const auto documents = printer.takeEndedDocuments();
        CabeceraImpresion(context);
        return entryTexts(documents.at(0).pages.at(0));
    }

    // Where printRow's entry left the position.
    float entryEndY = 0;

    std::string addressLineFor(const char* branch) {
        return printRow(agencyRow("A", "X 1", "C/ Uno", "10001 Cáceres", "", "", "", branch))
            .at(1)
            .text;
    }
};

TEST_F(AgencyEntryTest, PrintsNameCodeTypeAddressContactBrandsAndBlankLine) {
    ImprimeFicha(context, 0);
    EXPECT_EQ(printer.currentY(), firstEntry + 6 * line);
    surface.endDocument();

    // The type starts two bold blanks after the parenthesis: "Viajes Sol (VS 12)  " is
    // twenty bold characters.
    EXPECT_THAT(entryTexts(printed().pages.at(0)),
                ElementsAre(textAt(0, firstEntry, 9, true, false, "Viajes Sol (VS 12)"),
                            textAt(1980, firstEntry, 9, false, true, "Minorista"),
                            textAt(0, firstEntry + line, 9, false, false,
                                   "Calle Mayor 1 / 06001 Badajoz  (Oficina principal)"),
                            textAt(0, firstEntry + 2 * line, 9, false, false,
                                   "Teléfono/s: 924000000  /  Fax: 924000001"),
                            textAt(0, firstEntry + 3 * line, 9, false, true, "Marcas:"),
                            textAt(680.4f, firstEntry + 3 * line, 9, false, true, "Iberia Tours"),
                            textAt(680.4f, firstEntry + 4 * line, 9, false, true, "Sol Express")));
    EXPECT_THAT(engine.queries,
                ElementsAre(ElementsAre(FieldValue::text("VS"), FieldValue::number(12))));
    EXPECT_FALSE(database.brandRecordset == nullptr);
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_FALSE(printAborted);
}

struct ContactCase {
    const char* telephone;
    const char* fax;
    const char* line;  // nullptr: no contact line
};

class ContactLineTest : public AgencyEntryTest,
                        public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactLineTest, JoinsTelephoneAndFaxOrPrintsNoLine) {
    const ContactCase& contact = GetParam();
    engine.brands.clear();
    const auto printedTexts = printRow(agencyRow("A", "X 1", "C/ Uno", "10001 Cáceres",
                                                 contact.telephone, contact.fax, "Mayorista", "1"));
    ASSERT_EQ(printedTexts.size(), contact.line ? 4u : 3u);
    EXPECT_EQ(printedTexts.at(2).text, "C/ Uno / 10001 Cáceres  (Sucursal)");
    if (contact.line) {
        EXPECT_EQ(printedTexts.at(3),
                  textAt(0, firstEntry + 2 * line, 9, false, false, contact.line));
    }
    // The blank line follows the last printed line.
    EXPECT_EQ(entryEndY, firstEntry + (contact.line ? 4 : 3) * line);
    EXPECT_EQ(engine.opens, 1);
}

INSTANTIATE_TEST_SUITE_P(
    AllCombinations, ContactLineTest,
    ::testing::Values(ContactCase{"924 1", "924 2", "Teléfono/s: 924 1  /  Fax: 924 2"},
                      ContactCase{"924 1", "", "Teléfono/s: 924 1"},
                      ContactCase{"", "924 2", "  /  Fax: 924 2"}, ContactCase{"", "", nullptr}));

TEST_F(AgencyEntryTest, BranchNumberChoosesTheOfficeSuffix) {
    const std::pair<const char*, const char*> cases[] = {{"0", "  (Oficina principal)"},
                                                         {"1", "  (Sucursal)"},
                                                         {"27", "  (Sucursal)"},
                                                         {"-2", "  (Sucursal)"}};
    for (const auto& [branch, suffix] : cases) {
        EXPECT_EQ(addressLineFor(branch), std::string("C/ Uno / 10001 Cáceres") + suffix) << branch;
    }
}

TEST_F(AgencyEntryTest, OneBrandSharesTheLineOfItsLabel) {
    engine.brands[{"X", 1}] = {FieldValue::text("Halcón")};
    const auto printedTexts = printRow(agencyRow("A", "X 1", "C/ Uno", "L", "", "", "T", "0"));
    EXPECT_THAT(std::vector(printedTexts.begin() + 3, printedTexts.end()),
                ElementsAre(textAt(0, firstEntry + 2 * line, 9, false, true, "Marcas:"),
                            textAt(680.4f, firstEntry + 2 * line, 9, false, true, "Halcón")));
    EXPECT_EQ(entryEndY, firstEntry + 4 * line);
}

// With no brand to print the position goes back to the label's line, so the blank line
// only moves below the label and nothing parts this entry from the next.
TEST_F(AgencyEntryTest, BrandsThatAreAllEmptyLeaveTheLabelAndNoBlankLine) {
    engine.brands[{"X", 1}] = {FieldValue::text(""), FieldValue::null()};
    const auto printedTexts = printRow(agencyRow("A", "X 1", "C/ Uno", "L", "", "", "T", "0"));
    ASSERT_EQ(printedTexts.size(), 4u);
    EXPECT_EQ(printedTexts.at(3), textAt(0, firstEntry + 2 * line, 9, false, true, "Marcas:"));
    EXPECT_EQ(entryEndY, firstEntry + 3 * line);
}

// A branch number or agency code that cannot be read is one agency's data quirk, not a
// printer fault: the entry prints in full, leaving out only what that value decides.
struct UnreadableRow {
    const char* what;
    const char* code;
    const char* branch;
    const char* addressLine;
    bool brandsLookedUp;
};

class UnreadableRowTest : public AgencyEntryTest,
                          public ::testing::WithParamInterface<UnreadableRow> {};

TEST_P(UnreadableRowTest, PrintsTheEntryWithoutWhatTheValueDecides) {
    const UnreadableRow& row = GetParam();
    engine.brands.clear();
    engine.brands[{"X", 1}] = {FieldValue::text("Halcón")};
    const auto printedTexts =
        printRow(agencyRow("A", row.code, "C/ Uno", "L", "924", "", "T", row.branch));
    std::vector<PrintedText> expected = {
        textAt(0, firstEntry, 9, true, false, std::string("A (") + row.code + ")"),
        printedTexts.at(1),  // the type, placed after the code's width
        textAt(0, firstEntry + line, 9, false, false, row.addressLine),
        textAt(0, firstEntry + 2 * line, 9, false, false, "Teléfono/s: 924")};
    if (row.brandsLookedUp) {
        expected.push_back(textAt(0, firstEntry + 3 * line, 9, false, true, "Marcas:"));
        expected.push_back(textAt(680.4f, firstEntry + 3 * line, 9, false, true, "Halcón"));
    }
    EXPECT_EQ(printedTexts, expected);
    EXPECT_EQ(printedTexts.at(1).text, "T");
    EXPECT_EQ(engine.queries.size(), row.brandsLookedUp ? 1u : 0u);
    // The database is opened as for every entry, whether or not the code names one.
    EXPECT_EQ(engine.opens, 1);
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_FALSE(printAborted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableRowTest,
    ::testing::Values(
        UnreadableRow{"EmptyBranch", "X 1", "", "C/ Uno / L", true},
        UnreadableRow{"TextBranch", "X 1", "uno", "C/ Uno / L", true},
        UnreadableRow{"CodeWithoutBlank", "X1", "0", "C/ Uno / L  (Oficina principal)", false},
        UnreadableRow{"EmptyCode", "", "0", "C/ Uno / L  (Oficina principal)", false},
        UnreadableRow{"AgencyNumberNotANumber", "X uno", "1", "C/ Uno / L  (Sucursal)", false},
        UnreadableRow{"NeitherReadable", "X uno", "?", "C/ Uno / L", false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.what); });

TEST_F(AgencyEntryTest, NoSuchRowEndsTheEntryWithItsMessage) {
    for (const int absent : {-1, 1}) {
        printAborted = false;
        ImprimeFicha(context, absent);
        EXPECT_THAT(boxes.takeMessages(),
                    ElementsAre(ShownBox{"Error de Impresión",
                                         "Imposible Imprimir. Compruebe la impresora.",
                                         MessageButtons::Ok, MessageIcon::None}))
            << absent;
        EXPECT_TRUE(printAborted) << absent;
    }
}

TEST_F(AgencyEntryTest, AFailingBrandQueryEndsTheEntry) {
    engine.queryFails = true;
    ImprimeFicha(context, 0);
    EXPECT_EQ(boxes.messages().size(), 1u);
    EXPECT_TRUE(printAborted);
    // The page break check is skipped with the rest.
    EXPECT_EQ(printer.currentY(), firstEntry + 3 * line);
}

TEST_F(AgencyEntryTest, AFailedOpenWithoutConnectionReportsBothFailures) {
    engine.openFails = true;
    ImprimeFicha(context, 0);
    ASSERT_EQ(boxes.messages().size(), 2u);
    EXPECT_EQ(boxes.messages()[0].title, "Orvanta");
    EXPECT_EQ(boxes.messages()[1].text, "Imposible Imprimir. Compruebe la impresora.");
    EXPECT_TRUE(printAborted);
}

// The query runs through whatever connection the window still holds.
TEST_F(AgencyEntryTest, AFailedOpenLeavesThePreviousConnectionToQuery) {
    database.OpenDatabaseSure();
    engine.openFails = true;
    ImprimeFicha(context, 0);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].title, "Orvanta");
    EXPECT_FALSE(printAborted);
    surface.endDocument();
    EXPECT_EQ(entryTexts(printed().pages.at(0)).at(5).text, "Iberia Tours");
}

TEST_F(AgencyEntryTest, APrinterFaultEndsTheEntryWhereItHappens) {
    printer.jamOn = "Marcas:";
    ImprimeFicha(context, 0);
    EXPECT_EQ(boxes.messages().size(), 1u);
    EXPECT_TRUE(printAborted);
    surface.endDocument();
    EXPECT_EQ(entryTexts(printed().pages.at(0)).size(), 4u);
}

// Entries of five lines: the thirteenth starts above 25 cm and ends below it, and only
// then does a new page begin, under a header with its own number.
TEST_F(AgencyEntryTest, BreaksThePageAfterTheEntryThatEndsBelow25cm) {
    engine.brands[{"VS", 12}] = {FieldValue::text("Iberia Tours")};
    results.rows.resize(14, results.rows.at(0));
    for (int index = 0; index < 13; ++index) {
        ImprimeFicha(context, index);
        EXPECT_EQ(printer.pageNumber(), index < 12 ? 1 : 2) << index;
    }
    EXPECT_EQ(printer.currentY(), firstEntry);
    // The document could end here with a page holding only its header.
    const PrintedDocument& open = printer.openDocument();
    ASSERT_EQ(open.pages.size(), 2u);
    EXPECT_EQ(open.pages[1].size(), 8u);
    EXPECT_EQ(texts(open.pages[1]).back(), textAt(9773, 567, 9, false, false, "Página:  2"));
    EXPECT_GT(texts(open.pages[0]).back().y, 14175);

    ImprimeFicha(context, 13);
    surface.endDocument();
    EXPECT_EQ(entryTexts(printed().pages.at(1)).front(),
              textAt(0, firstEntry, 9, true, false, "Viajes Sol (VS 12)"));
    EXPECT_EQ(entryTexts(printed().pages.at(0)).size(),
              13u * 6u);  // the type shares the first line
    EXPECT_TRUE(boxes.messages().empty());
}

}  // namespace
}  // namespace orvanta::testing
