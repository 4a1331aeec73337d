/*
 * Checks two doubles of a print surface: one that records what is printed, as documents of pages
 * of items, and one that throws PrintError at a chosen operation. The failing surface is built
 * over a recording one, so a test prints through the first and then reads from the second what got
 * through.
 */
#include "doubles/RecordingSurface.h"

#include <gmock/gmock.h>

#include "doubles/FailingSurface.h"

namespace orvanta::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(RecordingSurfaceTest, KeepsEachEndedDocumentWithItsPagesAndStartsAgainAtPageOne) {
    RecordingSurface surface;
    surface.setCurrentY(100);
    surface.printLine("uno");
    surface.newPage();
    EXPECT_EQ(surface.pageNumber(), 2);
    surface.drawLine(1, 2, 3, 4);
    surface.endDocument();
    EXPECT_EQ(surface.pageNumber(), 1);
    // Ending a document that never began leaves nothing behind.
    surface.endDocument();

    const auto documents = surface.takeEndedDocuments();
    ASSERT_EQ(documents.size(), 1u);
    // The text's y of 100 comes from setCurrentY; its font is the one in force when no call has
    // set another.
    EXPECT_THAT(
        documents[0].pages,
        ElementsAre(ElementsAre(PrintedItem{PrintedText{0, 100, "Arial", 10, false, false, "uno"}}),
                    ElementsAre(PrintedItem{PrintedRule{1, 2, 3, 4, 1}})));
    EXPECT_THAT(surface.endedDocuments(), IsEmpty());
}

TEST(RecordingSurfaceTest, MeasuresCharactersNotBytes) {
    // "Página" is 6 characters but 7 bytes in UTF-8: at size 10 the width is 600, where counting
    // bytes would give 700. Bold adds a tenth.
    EXPECT_EQ(recordedTextWidth("Página", 10, false), 600);
    EXPECT_EQ(recordedTextWidth("Página", 10, true), 660);
    EXPECT_EQ(recordedLineHeight(9), 207);
}

// Measuring is a print operation too: a faulty printer can fail it.
TEST(FailingSurfaceTest, CountsTheQueriesOfTheAreaAndTheLine) {
    RecordingSurface device;
    FailingSurface surface(device);
    device.setPrintableArea(5000, 6000);
    // The width, the height and the line height are operations 1 to 3, so the second query of the
    // height is the fourth and throws. Setting the area on `device` goes past the count.
    surface.failOperation(4);
    EXPECT_EQ(surface.printableWidth(), 5000);
    EXPECT_EQ(surface.printableHeight(), 6000);
    EXPECT_EQ(surface.lineHeight(), recordedLineHeight(10));
    EXPECT_THROW(surface.printableHeight(), PrintError);
}

TEST(FailingSurfaceTest, FailsTheCountedOperationOnceAndNeverCountsThePrinterCount) {
    RecordingSurface device(3);
    FailingSurface surface(device);
    // The font size is operation 1, "a" is 2 and "b" is 3. Were printerCount counted, "a" would
    // throw instead.
    surface.failOperation(3);
    surface.setFontSize(9);
    EXPECT_EQ(surface.printerCount(), 3);
    surface.printLine("a");
    EXPECT_THROW(surface.printLine("b"), PrintError);
    surface.printLine("c");
    surface.endDocument();
    const auto documents = device.takeEndedDocuments();
    ASSERT_EQ(documents.size(), 1u);
    // Only "a" and "c" reached the recorder: the failed line left nothing, and the failure didn't
    // repeat.
    EXPECT_EQ(documents[0].pages[0].size(), 2u);
}

}  // namespace
}  // namespace orvanta::testing
