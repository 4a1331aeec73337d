/*
 * Prints through the PDF surface and checks the outcome from two sides: the surface's own
 * measurements, in twips, and the finished file read back with the PdfText helpers, in points.
 * Whole lists go through printList, while tests of single operations drive the surface directly
 * and end the document themselves. The fixture ties surface, rows, brands and message boxes into
 * one PrintContext, so whatever a test adds to them before printing is what gets printed. A file
 * is read back only after its document has ended.
 */
#include "print/qt/PdfSurface.h"

#include <gmock/gmock.h>

#include <QFontInfo>

#include "GuiApplication.h"
#include "PaperEdgeAgencies.h"
#include "PdfText.h"
#include "PrintTestDoubles.h"
#include "print/PrintCommands.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

using ::testing::HasSubstr;

// 72 points to the inch over 2.54 cm to the inch, about 28.35 points to the centimetre, to compare
// with the boxes of pdfWords.
constexpr double pointsPerCm = 72 / 2.54;
// The surface counts 1440 units to the inch, and 1440 / 72 = 20.
constexpr double twipsPerPoint = 20;

class PdfSurfaceTest : public ::testing::Test {
  protected:
    // The members below are initialised before this runs, so makePdfSurface is called first; fonts
    // are used only from the test bodies on.
    void SetUp() override { ensureGuiApplication(); }

    // Numbers the agencies from 1 and gives each a single brand, so the first and last entries can
    // be told apart by their text.
    void addAgencies(int count) {
        for (int index = 1; index <= count; ++index) {
            const std::string number = std::to_string(index);
            results.rows.push_back(agencyRow("Viajes Peñíscola " + number, "VP " + number,
                                             "Plaza de España " + number, "10001 Cáceres",
                                             "927 00 00 " + number, "", "Minorista", "0"));
            // The key is the row's code split at its blank: "VP 7" is found under {"VP", 7}, so
            // both must change together.
            engine.brands[{"VP", index}] = {FieldValue::text("Ñandú Tours")};
        }
    }

    // Declaration order matters: each member is built from earlier ones, and destruction runs
    // backwards, so the surface goes before the directory that holds its file.
    testing::TempDirectory directory;
    std::filesystem::path pdf = directory.file("list.pdf");
    std::unique_ptr<PaintedSurface> surface = makePdfSurface(QString::fromStdString(pdf.string()));
    BrandsEngine engine;
    ScriptedBoxes boxes;
    ResultRows results;
    SearchSummary summary{"Criterio de búsqueda: CÁCERES (por localidad)",
                          "Tipos de agencias: Minoristas"};
    DatabaseHandles database{engine, boxes};
    bool printAborted = false;
    PrintContext context{*surface, boxes, results, summary, database, printAborted};
};

// QFontInfo tells the font actually matched, not the one asked for. The line height expected
// further down is Liberation Sans's, so a missing font shows here first.
TEST_F(PdfSurfaceTest, ArialIsDrawnWithLiberationSans) {
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(),
              QStringLiteral("Liberation Sans"));
}

// The list's pages as read back: headers with their page numbers, entries with accents.
TEST_F(PdfSurfaceTest, PrintsTheListAsReadableTextOnItsPages) {
    addAgencies(20);
    printList(context);
    // Twenty rows are too few for the question about the number of pages, so the success box is
    // the only one.
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text, "Lista Impresa");

    const auto pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        EXPECT_THAT(pages[page], HasSubstr("Orvanta"));
        EXPECT_THAT(pages[page], HasSubstr("Dirección General de Turismo - Comunidad de Valdoria"));
        EXPECT_THAT(pages[page], HasSubstr("- Criterio de búsqueda: CÁCERES (por localidad)"));
        EXPECT_THAT(pages[page], HasSubstr("- Tipos de agencias: Minoristas"));
        EXPECT_THAT(pages[page], HasSubstr("Página: " + std::to_string(page + 1)));
    }
    EXPECT_THAT(pages[0], HasSubstr("Viajes Peñíscola 1 (VP 1)"));
    // The entry is printed with two blanks before the bracket; pdfPages makes them one.
    EXPECT_THAT(pages[0], HasSubstr("Plaza de España 1 / 10001 Cáceres (Oficina principal)"));
    EXPECT_THAT(pages[0], HasSubstr("Teléfono/s: 927 00 00 1"));
    EXPECT_THAT(pages[0], HasSubstr("Ñandú Tours"));
    EXPECT_THAT(pages[1], HasSubstr("Viajes Peñíscola 20 (VP 20)"));
}

// An agency of 40 brands at the foot of a page and one of a 200-character name: nothing of
// either is lost off the paper.
TEST_F(PdfSurfaceTest, KeepsEveryLineOfEntriesThatMeetThePapersEdges) {
    const auto agencies = paperEdgeAgencies("P");
    addToResults(agencies, results, engine);
    printList(context);
    ASSERT_EQ(boxes.messages().size(), 1u);
    expectEveryLineOnThePaper(pdf, agencies);
    EXPECT_EQ(pdfPages(pdf).size(), 2u);
}

// The origin lies 1 cm inside the printable area, and a text stands below its position,
// not above it.
TEST_F(PdfSurfaceTest, PlacesTextsByTheirTopEdgeFromTheShiftedOrigin) {
    addAgencies(1);
    printList(context);
    // printList has ended the document by now, so the file can be read.
    const auto words = pdfWords(pdf);

    const PdfWord title = findWord(words, "Orvanta");
    EXPECT_NEAR(title.xMin, pointsPerCm, 1.5);
    EXPECT_NEAR(title.yMin, pointsPerCm, 1.5);

    const PdfWord firstEntry = findWord(words, "Viajes");
    EXPECT_NEAR(firstEntry.xMin, pointsPerCm, 1);
    // 3.5 cm is about 99.2 points from the paper's edge, which puts the first entry 2.5 cm below
    // the origin.
    EXPECT_NEAR(firstEntry.yMin, 3.5 * pointsPerCm, 1.5);

    // Page number measured at 10 points, printed at 9: its right end falls short of 20 cm.
    const PdfWord label = findWord(words, "Página:");
    // The number is a word of its own: the first one right of the label whose top is within a
    // point of the label's.
    const auto after = std::find_if(words.begin(), words.end(), [&](const PdfWord& word) {
        return word.page == 1 && word.xMin > label.xMax && std::abs(word.yMin - label.yMin) < 1;
    });
    ASSERT_NE(after, words.end());
    const PdfWord& pageNumber = *after;
    EXPECT_EQ(pageNumber.text, "1");
    EXPECT_LT(pageNumber.xMax, 20 * pointsPerCm);
    // Together with the line above, the right end must lie between about 552.8 and 566.9 points.
    EXPECT_GT(pageNumber.xMax, 19.5 * pointsPerCm);
}

TEST_F(PdfSurfaceTest, MeasuresAndAdvancesInTheFontsOwnMetrics) {
    surface->setFontName("Arial");
    surface->setFontSize(9);
    // Liberation Sans: a line is about 1.15 em.
    surface->printLine("");
    // 9 * 1.149 * 20 is about 206.8 twips: even an empty text advances by a whole line.
    EXPECT_NEAR(surface->currentY(), 9 * 1.149 * twipsPerPoint, 3);
    const float regular = surface->textWidth("Oficina principal");
    surface->setFontBold(true);
    EXPECT_GT(surface->textWidth("Oficina principal"), regular);
    surface->setFontBold(false);

    // Sizes keep their fraction.
    surface->setFontSize(8);
    const float atEight = surface->textWidth("Oficina principal");
    surface->setFontSize(8.25f);
    // 8.25 / 8 is 1.031; a size rounded to 8 would give 1 and miss the tolerance of 0.01.
    EXPECT_NEAR(surface->textWidth("Oficina principal") / atEight, 8.25 / 8, 0.01);
    surface->endDocument();
}

// A4 without margins, and the line the surface advances by.
TEST_F(PdfSurfaceTest, TellsItsPrintableAreaAndLineHeight) {
    // 210 mm come to about 11905.5 twips, and the 297 mm below to about 16837.8.
    EXPECT_NEAR(surface->printableWidth(), 210 / 25.4 * 1440, 0.5);
    EXPECT_NEAR(surface->printableHeight(), 297 / 25.4 * 1440, 0.5);
    surface->setFontName("Arial");
    surface->setFontSize(9);
    const float height = surface->lineHeight();
    surface->printLine("uno");
    // Exact equality is meant: callers that add up lineHeight must land where printLine does.
    EXPECT_EQ(surface->currentY(), height);
    surface->endDocument();
}

TEST_F(PdfSurfaceTest, CountsPagesWithinADocumentAndStartsTheNextAtOne) {
    surface->printLine("uno");
    surface->newPage();
    surface->newPage();
    EXPECT_EQ(surface->pageNumber(), 3);
    surface->endDocument();
    EXPECT_EQ(surface->pageNumber(), 1);
    // The two pages without any text count in the file too.
    EXPECT_EQ(pdfPages(pdf).size(), 3u);
}

TEST_F(PdfSurfaceTest, AFileThatCannotBeWrittenFailsTheFirstOutput) {
    // The directory "none" is never created. Making the surface still succeeds, as the error is
    // due only at the first output.
    const auto unwritable =
        makePdfSurface(QString::fromStdString((directory.path() / "none" / "x.pdf").string()));
    EXPECT_THROW(unwritable->printLine("Orvanta"), PrintError);
    // A second output fails as well, so the first failure does not leave a document that seems
    // open.
    EXPECT_THROW(unwritable->drawLine(0, 0, 1, 1), PrintError);
    EXPECT_NO_THROW(unwritable->endDocument());
}

}  // namespace
}  // namespace orvanta::testing
