#include "print/PrintCommands.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "PrintFixture.h"

namespace orvanta::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const ShownBox printed_{"Imprimir Listados", "Lista Impresa", MessageButtons::Ok,
                        MessageIcon::Information};
const ShownBox headerFailed{"Error de Impresión",
                            "¡Se produjo un error al imprimir!. Compruebe la impresora.",
                            MessageButtons::Ok, MessageIcon::None};
// Also what a failing end of document shows, not just a failing entry.
const ShownBox entryFailed{"Error de Impresión", "Imposible Imprimir. Compruebe la impresora.",
                           MessageButtons::Ok, MessageIcon::None};

// The estimate is passed with its leading blank, as in " 5", which gives the two blanks after the
// comma.
ShownBox pagesQuestion(const std::string& pages) {
    return {
        "Imprimir listados",
        "¡Atención se van a imprimir, aproximadamente, " + pages + " páginas!\r¿Desea imprimirlas?",
        MessageButtons::OkCancel, MessageIcon::Question};
}

class PrintCommandsTest : public PrintFixture {
  protected:
    void addAgencies(int count) {
        for (int index = 0; index < count; ++index) {
            const std::string number = std::to_string(index + 1);
            // No brands are registered for these codes, so an entry has four texts (name with
            // code, type, address, telephone) and no "Marcas:" label. Branch "0" gives the address
            // its "(Oficina principal)" ending, which the texts passed to jamOn must include.
            results.rows.push_back(agencyRow("Agencia " + number, "AG " + number, "Calle " + number,
                                             "06001 Mérida", "924 " + number, "", "Minorista",
                                             "0"));
        }
    }

    // The bold first lines of every entry of the document, in print order.
    std::vector<std::string> printedNames() const {
        std::vector<std::string> names;
        for (const PrintedPage& page : printed().pages) {
            for (const PrintedText& text : entryTexts(page)) {
                // Within an entry only the name with its code is bold, so one bold text stands for
                // one printed entry.
                if (text.bold) {
                    names.push_back(text.text);
                }
            }
        }
        return names;
    }

    std::vector<std::string> headerSummary(std::size_t page) const {
        const auto pageTexts = texts(printed().pages.at(page));
        // Texts 0 to 2 are the title, the subtitle and the "Relación" line. The rules are not
        // texts and do not count here.
        return {pageTexts.at(3).text, pageTexts.at(4).text};
    }
};

TEST_F(PrintCommandsTest, ListPrintsEveryRowUnderTheSearchHeaderAndReportsSuccess) {
    addAgencies(3);
    printList(context);
    EXPECT_THAT(printedNames(),
                ElementsAre("Agencia 1 (AG 1)", "Agencia 2 (AG 2)", "Agencia 3 (AG 3)"));
    EXPECT_THAT(headerSummary(0),
                ElementsAre("- Criterio de búsqueda: TODOS", "- Tipos de agencias: Todas"));
    EXPECT_THAT(boxes.messages(), ElementsAre(printed_));
    EXPECT_FALSE(printAborted);
}

TEST_F(PrintCommandsTest, FiftyThreeRowsAreNotAskedAbout) {
    // The largest number of rows that prints without the question; the next test has one more.
    addAgencies(53);
    printList(context);
    EXPECT_THAT(boxes.messages(), ElementsAre(printed_));
    EXPECT_EQ(printedNames().size(), 53u);
}

// Two blanks stand between "aproximadamente," and the estimate.
TEST_F(PrintCommandsTest, FiftyFourRowsAskAndPrintOnOk) {
    addAgencies(54);
    printList(context);
    EXPECT_THAT(boxes.messages(), ElementsAre(pagesQuestion(" 5"), printed_));
    EXPECT_EQ(printedNames().size(), 54u);
}

// The estimate is the whole part of rows / 13.5, plus one: it steps up where the rows
// reach a multiple of 13.5 (67 rows are 4.96 pages' worth, 68 are 5.04, 81 exactly 6).
TEST_F(PrintCommandsTest, TheEstimateAskedAboutStepsUpAtEachMultipleOfThirteenAndAHalf) {
    const struct {
        int rows;
        const char* pages;
    } cases[] = {{54, " 5"}, {67, " 5"}, {68, " 6"}, {80, " 6"}, {81, " 7"}, {82, " 7"}};
    for (const auto& c : cases) {
        results.rows.clear();
        addAgencies(c.rows);
        ScriptedBoxes answers;
        answers.queueAnswer(MessageAnswer::Cancel);
        PrintContext asking{surface, answers, results, summary, database, printAborted};
        printList(asking);
        EXPECT_THAT(answers.messages(), ElementsAre(pagesQuestion(c.pages))) << c.rows << " rows";
    }
}

TEST_F(PrintCommandsTest, CancelAtTheQuestionPrintsAndSaysNothingMore) {
    addAgencies(200);
    // Set beforehand to show that a cancelled print leaves the flag alone. A print that goes ahead
    // clears it, as the test of a list printed after a failed one shows.
    printAborted = true;
    boxes.queueAnswer(MessageAnswer::Cancel);
    printList(context);
    EXPECT_THAT(boxes.messages(), ElementsAre(pagesQuestion(" 15")));
    EXPECT_THAT(printer.endedDocuments(), IsEmpty());
    // Not even a page was begun, so there is no document to end.
    EXPECT_THAT(printer.openDocument().pages, IsEmpty());
    EXPECT_TRUE(printAborted);
}

// A failing header does not stop the loop before its first entry, and the document is
// still ended; the failure is the only report.
TEST_F(PrintCommandsTest, AFailingHeaderStopsTheListAfterItsFirstEntry) {
    addAgencies(3);
    // The title is the header's first text, so nothing of the header reaches the page.
    printer.jamOn = "Orvanta";
    printList(context);
    EXPECT_THAT(boxes.messages(), ElementsAre(headerFailed));
    EXPECT_TRUE(printAborted);
    ASSERT_EQ(printer.endedDocuments().size(), 1u);
    const auto pageTexts = texts(printed().pages.at(0));
    ASSERT_FALSE(pageTexts.empty());
    // The title's 18 point bold font and the top position are still in force when the entry
    // starts, because the header failed before changing them.
    EXPECT_EQ(pageTexts.front(), textAt(0, 0, 18, true, false, "Agencia 1 (AG 1)"));
    // The four texts of the first entry alone: the flag set by the header stops the loop once that
    // entry is done.
    EXPECT_EQ(pageTexts.size(), 4u);
}

TEST_F(PrintCommandsTest, AFailingEntryStopsTheListAfterIt) {
    addAgencies(5);
    // The name is printed before the address, so the third agency still appears among the printed
    // names although its entry fails. The fourth and fifth are never begun.
    printer.jamOn = "Calle 3 / 06001 Mérida  (Oficina principal)";
    printList(context);
    EXPECT_THAT(boxes.messages(), ElementsAre(entryFailed));
    EXPECT_TRUE(printAborted);
    EXPECT_THAT(printedNames(),
                ElementsAre("Agencia 1 (AG 1)", "Agencia 2 (AG 2)", "Agencia 3 (AG 3)"));
}

// One agency's unreadable branch number or code is no reason to stop: every row prints,
// and the list is reported printed.
TEST_F(PrintCommandsTest, UnreadableRowsPrintAndTheListGoesOn) {
    addAgencies(4);
    results.rows[1][7] = "";     // branch number
    results.rows[2][1] = "AG3";  // agency code without a blank
    printList(context);
    EXPECT_THAT(boxes.messages(), ElementsAre(printed_));
    EXPECT_FALSE(printAborted);
    EXPECT_THAT(printedNames(), ElementsAre("Agencia 1 (AG 1)", "Agencia 2 (AG 2)",
                                            "Agencia 3 (AG3)", "Agencia 4 (AG 4)"));
    const auto entries = entryTexts(printed().pages.at(0));
    // Compares whole texts, so finding the second agency's address without an ending proves that
    // none was added to it.
    const auto printedLine = [&](const std::string& text) {
        return std::find_if(entries.begin(), entries.end(), [&](const PrintedText& printedText) {
                   return printedText.text == text;
               }) != entries.end();
    };
    EXPECT_TRUE(printedLine("Calle 2 / 06001 Mérida"));
    EXPECT_TRUE(printedLine("Calle 3 / 06001 Mérida  (Oficina principal)"));
}

// The header takes 31 operations and each of these brandless entries 63 (measuring each line
// against the room the paper leaves it): the 310th falls in the fifth entry, after its
// first line, and that entry is the last one printed.
TEST_F(PrintCommandsTest, AFailingOperationInTheMiddleOfTheListIsReportedOnce) {
    addAgencies(8);
    surface.failOperation(310);
    printList(context);
    EXPECT_THAT(boxes.messages(), ElementsAre(entryFailed));
    EXPECT_EQ(printedNames().size(), 5u);
}

TEST_F(PrintCommandsTest, AListPrintAfterAFailedOneStartsAfreshAndPrintsEveryRow) {
    addAgencies(4);
    printer.jamOn = "Calle 2 / 06001 Mérida  (Oficina principal)";
    printList(context);
    // The fault, the first document and its message are all cleared, so what is checked below
    // comes from the second print. The flag is left set on purpose: the command has to clear it.
    printer.jamOn.clear();
    printer.takeEndedDocuments();
    boxes.takeMessages();

    printList(context);
    EXPECT_EQ(printedNames().size(), 4u);
    EXPECT_THAT(boxes.messages(), ElementsAre(printed_));
    EXPECT_FALSE(printAborted);
}

TEST_F(PrintCommandsTest, AFailingEndOfDocumentIsAFailureNotASuccess) {
    addAgencies(2);
    // Both entries print without trouble, but the document counts as printed only once it has been
    // ended, so the success message must not appear.
    printer.endFails = true;
    printList(context);
    EXPECT_THAT(boxes.messages(), ElementsAre(entryFailed));
    EXPECT_TRUE(printAborted);
}

TEST_F(PrintCommandsTest, AFailingEndAfterAFailedEntryAddsNoSecondMessage) {
    addAgencies(2);
    printer.jamOn = "Calle 1 / 06001 Mérida  (Oficina principal)";
    // The entry fails first and reports it; the end of the document is still attempted, and its
    // failure must stay silent because the user has already been told.
    printer.endFails = true;
    printList(context);
    EXPECT_THAT(boxes.messages(), ElementsAre(entryFailed));
}

TEST_F(PrintCommandsTest, SelectedPrintOverwritesTheSummaryAndPrintsThatRowAlone) {
    addAgencies(3);
    // Rows count from 0, so 1 is the second agency. The summary is replaced before the header
    // prints, which is why the header already shows the new lines.
    printSelected(context, 1);
    EXPECT_EQ(summary.criterionLine, "IMPRESIÓN DE AGENCIA SELECCIONADA");
    EXPECT_EQ(summary.typesLine, "Agencia 2");
    EXPECT_THAT(headerSummary(0),
                ElementsAre("- IMPRESIÓN DE AGENCIA SELECCIONADA", "- Agencia 2"));
    EXPECT_THAT(printedNames(), ElementsAre("Agencia 2 (AG 2)"));
    EXPECT_THAT(boxes.messages(), ElementsAre(printed_));

    // Until the next search, a list print describes itself with the same two lines.
    printer.takeEndedDocuments();
    printList(context);
    EXPECT_THAT(headerSummary(0),
                ElementsAre("- IMPRESIÓN DE AGENCIA SELECCIONADA", "- Agencia 2"));
    EXPECT_EQ(printedNames().size(), 3u);
}

TEST_F(PrintCommandsTest, SelectedPrintAttemptsTheEntryAfterAFailingHeader) {
    addAgencies(2);
    // This is the second summary line, made from the agency's name. The entry's own first text is
    // "Agencia 1 (AG 1)", so the jam does not strike again there.
    printer.jamOn = "- Agencia 1";
    printSelected(context, 0);
    EXPECT_THAT(boxes.messages(), ElementsAre(headerFailed));
    // The header stopped after its first summary line; the entry's four texts follow.
    const auto pageTexts = texts(printed().pages.at(0));
    // Four header texts (title, subtitle, "Relación" line, first summary line) and four from the
    // entry.
    ASSERT_EQ(pageTexts.size(), 4u + 4u);
    EXPECT_EQ(pageTexts.at(4).text, "Agencia 1 (AG 1)");
    EXPECT_TRUE(printAborted);
}

// A failure of an earlier list print says nothing about this one.
TEST_F(PrintCommandsTest, SelectedPrintReportsSuccessAfterAnEarlierFailure) {
    addAgencies(2);
    // Stands for the flag left by an earlier print; unless the command cleared it, a print that
    // went well would be taken for a failed one.
    printAborted = true;
    printSelected(context, 0);
    EXPECT_THAT(boxes.messages(), ElementsAre(printed_));
    EXPECT_FALSE(printAborted);
}

TEST_F(PrintCommandsTest, SelectedPrintWithoutASelectionFailsItsEntry) {
    addAgencies(2);
    // There is no row -1, so the name in the summary stays empty. The header prints all the same,
    // and the entry is what fails, with a single message.
    printSelected(context, -1);
    EXPECT_EQ(summary.typesLine, "");
    EXPECT_THAT(boxes.messages(), ElementsAre(entryFailed));
}

}  // namespace
}  // namespace orvanta::testing
