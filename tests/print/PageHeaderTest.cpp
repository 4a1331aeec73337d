#include "print/PageHeader.h"

#include <gmock/gmock.h>

#include "PrintFixture.h"

namespace orvanta::testing {
namespace {

using ::testing::ElementsAre;

class PageHeaderTest : public PrintFixture {};

TEST_F(PageHeaderTest, LaysOutTitleRulesSummaryAndPageNumber) {
    CabeceraImpresion(context);
    surface.endDocument();

    // "Página:  1" is ten characters, 100 twips each at 10 points: placed against 19 cm by
    // that width, printed at 9.
    EXPECT_THAT(
        printed().pages.at(0),
        ElementsAre(PrintedItem{textAt(0, 0, 18, true, false, "Orvanta")},
                    PrintedItem{textAt(4762.8f, 170.1f, 9, false, false,
                                       "Dirección General de Turismo - Comunidad de Valdoria")},
                    PrintedItem{PrintedRule{0, 453.6f, 10773, 453.6f, 10}},
                    PrintedItem{PrintedRule{0, 1304.1f, 10773, 1304.1f, 10}},
                    PrintedItem{textAt(0, 567, 10, false, false, "Relación de Agencias según:")},
                    PrintedItem{textAt(0, 797, 10, false, false, "- Criterio de búsqueda: TODOS")},
                    PrintedItem{textAt(0, 1027, 10, false, false, "- Tipos de agencias: Todas")},
                    PrintedItem{textAt(9773, 567, 9, false, false, "Página:  1")}));
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_FALSE(printAborted);
}

TEST_F(PageHeaderTest, LeavesOriginAndPositionForTheFirstEntry) {
    printer.setFontItalic(true);
    CabeceraImpresion(context);
    EXPECT_EQ(printer.scaleLeft(), -567);
    EXPECT_EQ(printer.scaleTop(), -567);
    EXPECT_EQ(printer.currentX(), 0);
    EXPECT_EQ(printer.currentY(), 1417.5f);
    // The header leaves the italic switch as it found it.
    printer.printLine("x");
    EXPECT_EQ(texts(printer.openDocument().pages.at(0)).back(),
              textAt(0, 1417.5f, 9, false, true, "x"));
}

TEST_F(PageHeaderTest, EmptySummaryLinesPrintTheDashAlone) {
    summary = {};
    CabeceraImpresion(context);
    const auto printedTexts = texts(printer.openDocument().pages.at(0));
    EXPECT_EQ(printedTexts.at(3).text, "- ");
    EXPECT_EQ(printedTexts.at(4).text, "- ");
}

TEST_F(PageHeaderTest, PageTwelveIsPlacedByItsTenPointWidth) {
    for (int page = 1; page < 12; ++page) {
        printer.newPage();
    }
    CabeceraImpresion(context);
    EXPECT_EQ(texts(printer.openDocument().pages.at(11)).back(),
              textAt(9673, 567, 9, false, false, "Página:  12"));
}

// Any step can be the one the printer fails: the header stops there, keeps what it
// printed, says so once and marks the print as failed.
TEST_F(PageHeaderTest, AFailingStepEndsTheHeaderWithItsMessage) {
    printer.jamOn = "Relación de Agencias según:";
    CabeceraImpresion(context);
    EXPECT_THAT(boxes.messages(),
                ElementsAre(ShownBox{"Error de Impresión",
                                     "¡Se produjo un error al imprimir!. Compruebe la impresora.",
                                     MessageButtons::Ok, MessageIcon::None}));
    EXPECT_TRUE(printAborted);
    const auto& page = printer.openDocument().pages.at(0);
    EXPECT_EQ(page.size(), 4u);  // the title, the subtitle and the two rules
}

// Whichever operation fails, the header reports it once and returns; past its last
// operation nothing fails any more.
TEST_F(PageHeaderTest, CatchesAFailureAtEveryOperation) {
    int operation = 1;
    for (;; ++operation) {
        bool aborted = false;
        RecordingSurface device;
        FailingSurface failing{device};
        ScriptedBoxes boxesOfThisRun;
        PrintContext failingContext{failing, boxesOfThisRun, results, summary, database, aborted};
        failing.failOperation(operation);
        CabeceraImpresion(failingContext);
        ASSERT_EQ(boxesOfThisRun.messages().size(), aborted ? 1u : 0u);
        if (!aborted) {
            break;
        }
    }
    EXPECT_GT(operation, 30);
}

}  // namespace
}  // namespace orvanta::testing
