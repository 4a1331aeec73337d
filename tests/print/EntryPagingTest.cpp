// How entries meet the paper's edges: the page break after an entry that ends below 25 cm,
// lines that would run below the printable area going on under a new header and the
// entry's title, and lines wider than the room wrapping indented.
#include <gmock/gmock.h>

#include "PrintFixture.h"
#include "print/AgencyEntry.h"
#include "print/PageHeader.h"
#include "print/PrintCommands.h"

namespace orvanta::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// At 9 points a line is 207 twips, a character 90 twips wide and 99 in bold.
constexpr float line = 207;
constexpr float firstEntry = 1417.5f;
constexpr float indent = 680.4f;
// The page origin lies 1 cm inside the printable area: A4 ends 28.7 cm below it.
constexpr float pageBottom = recordedPaperHeight - 567;
// Where the header's rules end.
constexpr float layoutRight = 10773;

std::vector<FieldValue> numberedBrands(int count) {
    std::vector<FieldValue> brands;
    for (int number = 1; number <= count; ++number) {
        brands.push_back(FieldValue::text("Marca " + std::to_string(number)));
    }
    return brands;
}

std::vector<std::string> textsOf(const std::vector<PrintedText>& printed) {
    std::vector<std::string> result;
    result.reserve(printed.size());
    for (const PrintedText& text : printed) {
        result.push_back(text.text);
    }
    return result;
}

class EntryPagingTest : public PrintFixture {
  protected:
    void SetUp() override {
        results.rows.push_back(agencyRow("Viajes Sol", "VS 12", "Calle Mayor 1", "06001 Badajoz",
                                         "924000000", "924000001", "Minorista", "0"));
        engine.brands[{"VS", 12}] = {FieldValue::text("Iberia Tours")};
        CabeceraImpresion(context);
    }

    // Every brand printed in the document, in print order.
    std::vector<std::string> printedBrands() const {
        std::vector<std::string> brands;
        for (const PrintedPage& page : printed().pages) {
            for (const PrintedText& text : entryTexts(page)) {
                if (text.italic && text.text.rfind("Marca ", 0) == 0) {
                    brands.push_back(text.text);
                }
            }
        }
        return brands;
    }

    static void expectEveryLineAbove(const PrintedPage& page, float bottom) {
        for (const PrintedText& text : texts(page)) {
            EXPECT_LE(text.y + recordedLineHeight(text.size), bottom) << text.text;
        }
    }

    static void expectEveryTextWithin(const std::vector<PrintedText>& printed, float right) {
        for (const PrintedText& text : printed) {
            EXPECT_LE(text.x + recordedTextWidth(text.text, text.size, text.bold), right)
                << text.text;
        }
    }
};

// Five-line entries placed to end at these heights: the break comes after an entry that
// ends below 25 cm, strictly, and only then.
struct EndOfEntry {
    float y;
    bool breaksThePage;
};

class PageBreakTest : public EntryPagingTest, public ::testing::WithParamInterface<EndOfEntry> {};

TEST_P(PageBreakTest, ComesAfterAnEntryThatEndsBelow25cm) {
    const EndOfEntry end = GetParam();
    surface.setCurrentY(end.y - 5 * line);
    ImprimeFicha(context, 0);
    EXPECT_EQ(printer.pageNumber(), end.breaksThePage ? 2 : 1);
    EXPECT_EQ(printer.currentY(), end.breaksThePage ? firstEntry : end.y);
}

INSTANTIATE_TEST_SUITE_P(Heights, PageBreakTest,
                         ::testing::Values(EndOfEntry{14175, false}, EndOfEntry{14176, true},
                                           EndOfEntry{14175 + 0.9f * 567, true},
                                           EndOfEntry{13600, false}));

// The entry's four lines (title, address, contact, brand) from 2000 twips on: the last
// ends at 2828. A line that ends exactly at the foot of the printable area (1 cm above its
// bottom) stays on the page; one that would end a twip below it goes on the next.
struct PrintableFoot {
    float printableHeight;
    int pages;
};

class PrintableFootTest : public EntryPagingTest,
                          public ::testing::WithParamInterface<PrintableFoot> {};

TEST_P(PrintableFootTest, KeepsALineThatEndsAtTheFootAndMovesOneThatEndsBelowIt) {
    printer.setPrintableArea(recordedPaperWidth, GetParam().printableHeight);
    surface.setCurrentY(2000);
    ImprimeFicha(context, 0);
    EXPECT_EQ(printer.pageNumber(), GetParam().pages);
    surface.endDocument();
    ASSERT_EQ(printed().pages.size(), static_cast<std::size_t>(GetParam().pages));
    expectEveryLineAbove(printed().pages[0], GetParam().printableHeight - 567);
    const auto first = textsOf(entryTexts(printed().pages[0]));
    EXPECT_EQ(first.back() == "Iberia Tours", GetParam().pages == 1);
}

INSTANTIATE_TEST_SUITE_P(Heights, PrintableFootTest,
                         ::testing::Values(PrintableFoot{2828 + 567 - 1, 2},
                                           PrintableFoot{2828 + 567, 1},
                                           PrintableFoot{2828 + 567 + 1, 1}));

// 40 brands from 24 cm on: the lines that would run below the paper go on a new page,
// which starts with its header and the entry's title marked as continued.
TEST_F(EntryPagingTest, AnEntryThatWouldRunOffThePageGoesOnUnderItsTitleOnANewPage) {
    engine.brands[{"VS", 12}] = numberedBrands(40);
    const float start = 24 * 567;
    surface.setCurrentY(start);
    ImprimeFicha(context, 0);
    // Nine brands fit below the title, address and contact lines.
    const float end = firstEntry + (1 + 31 + 1) * line;
    EXPECT_EQ(printer.currentY(), end);
    EXPECT_EQ(printer.pageNumber(), 2);
    surface.endDocument();

    ASSERT_EQ(printed().pages.size(), 2u);
    const auto first = entryTexts(printed().pages[0]);
    ASSERT_EQ(first.size(), 2u + 2 + 1 + 9);
    EXPECT_EQ(first.back(), textAt(indent, start + 11 * line, 9, false, true, "Marca 9"));
    expectEveryLineAbove(printed().pages[0], pageBottom);

    EXPECT_EQ(texts(printed().pages[1]).at(5), textAt(9773, 567, 9, false, false, "Página:  2"));
    const auto second = entryTexts(printed().pages[1]);
    ASSERT_EQ(second.size(), 3u + 31);
    // " (continuación)" after the italic type, measured from it: "Minorista " is ten
    // italic characters.
    EXPECT_THAT(std::vector(second.begin(), second.begin() + 4),
                ElementsAre(textAt(0, firstEntry, 9, true, false, "Viajes Sol (VS 12)"),
                            textAt(1980, firstEntry, 9, false, true, "Minorista"),
                            textAt(2880, firstEntry, 9, false, false, "(continuación)"),
                            textAt(indent, firstEntry + line, 9, false, true, "Marca 10")));
    std::vector<std::string> expected;
    for (int number = 1; number <= 40; ++number) {
        expected.push_back("Marca " + std::to_string(number));
    }
    EXPECT_THAT(printedBrands(), ElementsAreArray(expected));
    EXPECT_TRUE(boxes.messages().empty());
}

// An entry longer than two pages, in a list between short ones: every page has its header
// with its own number, every continued page the title again, and the 25 cm rule still
// breaks after an entry that ends below it, the last one too.
TEST_F(EntryPagingTest, EveryPageOfAListCarriesItsOwnNumberWhateverBreaksIt) {
    results.rows.clear();
    results.rows.push_back(agencyRow("Corta Uno", "VS 1", "C/ 1", "L", "", "", "T", "0"));
    results.rows.push_back(agencyRow("Larga", "VS 2", "C/ 2", "L", "", "", "T", "0"));
    results.rows.push_back(agencyRow("Corta Tres", "VS 3", "C/ 3", "L", "", "", "T", "0"));
    // 150 brands: 66 fill the first page after the first entry, 70 the second, 14 start the
    // third; the last entry then ends below 25 cm.
    engine.brands[{"VS", 2}] = numberedBrands(150);
    engine.brands[{"VS", 3}] = numberedBrands(50);
    surface.endDocument();
    printer.takeEndedDocuments();
    printList(context);

    const auto& pages = printed().pages;
    ASSERT_EQ(pages.size(), 4u);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        EXPECT_EQ(texts(pages[page]).at(5).text, "Página:  " + std::to_string(page + 1));
        expectEveryLineAbove(pages[page], pageBottom);
    }
    for (const std::size_t page : {1, 2}) {
        const auto entry = textsOf(entryTexts(pages[page]));
        EXPECT_THAT(std::vector(entry.begin(), entry.begin() + 4),
                    ElementsAre("Larga (VS 2)", "T", "(continuación)",
                                "Marca " + std::to_string(page == 1 ? 67 : 137)));
    }
    const auto third = textsOf(entryTexts(pages[2]));
    EXPECT_EQ(third.at(3 + 14), "Corta Tres (VS 3)");
    EXPECT_EQ(pages[3].size(), 8u);
    EXPECT_EQ(printedBrands().size(), 150u + 50);
    EXPECT_THAT(boxes.messages(),
                ElementsAre(ShownBox{"Imprimir Listados", "Lista Impresa", MessageButtons::Ok,
                                     MessageIcon::Information}));
}

// A page too short for more than its header still takes one line of the entry each.
TEST_F(EntryPagingTest, APageWithRoomForNoLineStillTakesOneAndTheEntryEnds) {
    printer.setPrintableArea(recordedPaperWidth, 2 * 567);
    engine.brands[{"VS", 12}] = numberedBrands(5);
    ImprimeFicha(context, 0);
    surface.endDocument();
    EXPECT_THAT(printedBrands(),
                ElementsAre("Marca 1", "Marca 2", "Marca 3", "Marca 4", "Marca 5"));
    const auto& pages = printed().pages;
    for (std::size_t page = 1; page < pages.size(); ++page) {
        EXPECT_EQ(textsOf(entryTexts(pages[page])).at(2), "(continuación)") << page;
    }
}

// The header of the continued page fails: it says so once, and the entry goes no further.
TEST_F(EntryPagingTest, AFailingHeaderOfAContinuedPageEndsTheEntryWithItsOwnMessage) {
    engine.brands[{"VS", 12}] = numberedBrands(40);
    surface.setCurrentY(24 * 567);
    printer.jamOn = "Página:  2";
    ImprimeFicha(context, 0);
    EXPECT_THAT(boxes.messages(),
                ElementsAre(ShownBox{"Error de Impresión",
                                     "¡Se produjo un error al imprimir!. Compruebe la impresora.",
                                     MessageButtons::Ok, MessageIcon::None}));
    EXPECT_TRUE(printAborted);
    surface.endDocument();
    ASSERT_EQ(printed().pages.size(), 2u);
    EXPECT_EQ(textsOf(entryTexts(printed().pages[0])).back(), "Marca 9");
    // The new page holds what its header printed before it failed, and nothing more.
    EXPECT_EQ(texts(printed().pages[1]).back().text, "- Tipos de agencias: Todas");
}

// Whichever operation of a continued entry fails, in its first page, its new page's header
// or after it, the user is told once and the print is marked failed; past the entry's last
// operation nothing fails any more.
TEST_F(EntryPagingTest, AFailureAnywhereInAContinuedEntryIsReportedOnce) {
    engine.brands[{"VS", 12}] = numberedBrands(40);
    int operation = 1;
    for (;; ++operation) {
        RecordingSurface device;
        FailingSurface failing{device};
        ScriptedBoxes boxesOfThisRun;
        bool aborted = false;
        PrintContext failingContext{failing, boxesOfThisRun, results, summary, database, aborted};
        CabeceraImpresion(failingContext);
        failing.setCurrentY(24 * 567);
        failing.failOperation(operation);
        ImprimeFicha(failingContext, 0);
        ASSERT_EQ(boxesOfThisRun.messages().size(), aborted ? 1u : 0u) << operation;
        if (!aborted) {
            EXPECT_EQ(device.pageNumber(), 2);
            break;
        }
    }
    EXPECT_GT(operation, 100);
}

// A name of about 200 characters: its words wrap indented within the 19 cm of the layout,
// each line as full as its next word allows, and the code and type stand whole at its end:
// here the type does not fit after the code and takes a line of its own.
TEST_F(EntryPagingTest, ALongNameWrapsAtItsBlanksWithTheCodeAndTypeWhole) {
    std::string name = "Viajes";
    for (int word = 1; name.size() < 190; ++word) {
        name += " Palabra" + std::to_string(word);
    }
    results.rows.at(0) = agencyRow(name, "VS 12", "C/ Uno", "L", "", "", "Mayorista", "0");
    ImprimeFicha(context, 0);
    surface.endDocument();

    const auto entry = entryTexts(printed().pages.at(0));
    std::vector<PrintedText> title;
    for (const PrintedText& text : entry) {
        if (text.bold) {
            title.push_back(text);
        }
    }
    ASSERT_EQ(title.size(), 2u);
    EXPECT_EQ(title[0].x, 0);
    EXPECT_EQ(title[1].x, indent);
    EXPECT_EQ(title[1].y, firstEntry + line);
    EXPECT_EQ(title[0].text + " " + title[1].text, name + " (VS 12)");
    // The first word of the second line would not have fitted on the first.
    const std::string next = title[1].text.substr(0, title[1].text.find(' '));
    EXPECT_GT(recordedTextWidth(title[0].text + " " + next, 9, true), layoutRight);
    expectEveryTextWithin(entry, layoutRight);

    EXPECT_GT(indent + recordedTextWidth(title[1].text + "  ", 9, true) +
                  recordedTextWidth("Mayorista", 9, false),
              layoutRight);
    EXPECT_EQ(entry.at(2), textAt(indent, firstEntry + 2 * line, 9, false, true, "Mayorista"));
    EXPECT_EQ(entry.at(3),
              textAt(0, firstEntry + 3 * line, 9, false, false, "C/ Uno / L  (Oficina principal)"));
}

// An address, a contact line or a brand that long wraps the same way, within the printable
// area where it ends short of 19 cm.
struct LongLine {
    const char* what;
    float printableWidth;
    const char* address;
    const char* telephone;
    const char* brand;
    // Where the line wraps, and what the lines print.
    std::vector<std::pair<float, std::string>> lines;
};

class LongLineTest : public EntryPagingTest, public ::testing::WithParamInterface<LongLine> {};

TEST_P(LongLineTest, WrapsIndentedWithinTheRoom) {
    const LongLine& long_ = GetParam();
    printer.setPrintableArea(long_.printableWidth, recordedPaperHeight);
    results.rows.at(0) = agencyRow("A", "VS 12", long_.address, "L", long_.telephone, "", "T", "");
    engine.brands[{"VS", 12}] = {FieldValue::text(long_.brand)};
    ImprimeFicha(context, 0);
    surface.endDocument();

    const auto entry = entryTexts(printed().pages.at(0));
    std::vector<std::pair<float, std::string>> printedLines;
    for (std::size_t index = 2; index < entry.size(); ++index) {
        if (entry[index].text != "Marcas:") {
            printedLines.emplace_back(entry[index].x, entry[index].text);
        }
    }
    EXPECT_EQ(printedLines, long_.lines);
    expectEveryTextWithin(entry, std::min(layoutRight, long_.printableWidth - 567));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LongLineTest,
    ::testing::Values(
        LongLine{"Address",
                 recordedPaperWidth,
                 "Calle de la Virgen de Guadalupe de las Villuercas y de los Ibores, número 123, "
                 "bajo izquierda, junto a la Plaza Mayor de Guadalupe",
                 "",
                 "B",
                 {{0,
                   "Calle de la Virgen de Guadalupe de las Villuercas y de los Ibores, número "
                   "123, bajo izquierda, junto a la Plaza Mayor"},
                  {indent, "de Guadalupe / L"},
                  {indent, "B"}}},
        LongLine{"Telephone",
                 recordedPaperWidth,
                 "C",
                 "924 00 00 00, 924 00 00 01, 924 00 00 02, 924 00 00 03, 924 00 00 04, 924 00 00 "
                 "05, 924 00 00 06, 924 00 00 07",
                 "B",
                 {{0, "C / L"},
                  {0,
                   "Teléfono/s: 924 00 00 00, 924 00 00 01, 924 00 00 02, 924 00 00 03, 924 "
                   "00 00 04, 924 00 00 05, 924 00 00 06, 924 00 00"},
                  {indent, "07"},
                  {indent, "B"}}},
        LongLine{"Brand",
                 recordedPaperWidth,
                 "C",
                 "",
                 "Una Dos Tres Cuatro Cinco Seis Siete Ocho Nueve Diez Once Doce Trece Catorce "
                 "Quince Dieciséis Diecisiete Dieciocho Diecinueve",
                 {{0, "C / L"},
                  {indent,
                   "Una Dos Tres Cuatro Cinco Seis Siete Ocho Nueve Diez Once Doce Trece "
                   "Catorce Quince Dieciséis Diecisiete"},
                  {indent, "Dieciocho Diecinueve"}}},
        LongLine{"NarrowPrintableArea",
                 6000,
                 "C",
                 "",
                 "Una Dos Tres Cuatro Cinco Seis Siete Ocho Nueve Diez Once Doce Trece Catorce "
                 "Quince Dieciséis Diecisiete Dieciocho Diecinueve",
                 {{0, "C / L"},
                  {indent, "Una Dos Tres Cuatro Cinco Seis Siete Ocho Nueve Diez"},
                  {indent, "Once Doce Trece Catorce Quince Dieciséis Diecisiete"},
                  {indent, "Dieciocho Diecinueve"}}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.what); });

}  // namespace
}  // namespace orvanta::testing
