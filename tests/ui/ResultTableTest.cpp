// What a search writes: the ten columns by the entry rules, the count, the list print
// button, and the no-match path that leaves the previous details in place.
#include <utility>

#include "WindowFixture.h"

namespace orvanta::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reads one agency across the parallel result columns and runs searches through the same controls
// a user would touch.
class ResultTableTest : public WindowTest {
  protected:
    // Entry `row` of every column, column 1 first.
    std::vector<std::string> row(std::size_t row) {
        // The same index in each of the ten columns belongs to the same agency, so one row is
        // gathered by reading that index ten times.
        std::vector<std::string> entries;
        for (int column = 1; column <= 10; ++column) {
            entries.push_back(resultColumn(column).at(row));
        }
        return entries;
    }
    // Caption and visibility of every label but the count.
    std::vector<std::pair<std::string, bool>> panelLabels() {
        std::vector<std::pair<std::string, bool>> labels;
        for (ui::Control* control : c.all()) {
            // The cast picks the labels out of all controls. Label9 is left out because each
            // search rewrites its count, which would make a comparison before and after a search
            // fail.
            auto* label = dynamic_cast<ui::Label*>(control);
            if (label != nullptr && label != &c.Label9) {
                labels.emplace_back(label->caption(), label->visible());
            }
        }
        return labels;
    }
    // Searches the column whose option is selected. Command1 refuses fewer than three characters,
    // so a shorter text would run no search at all.
    void search(const std::string& text) {
        c.Text2.setText(text);
        c.Command1.click();
    }
};

TEST_F(ResultTableTest, EveryRowAddsOneEntryToEachColumnByTheEntryRules) {
    loadSample();
    for (int column = 1; column <= 10; ++column) {
        // The sample also has an office with a null name. It is not among these six, because the
        // search run at load is on the name and a null never matches.
        EXPECT_EQ(resultColumn(column).size(), 6u) << "column " << column;
    }
    // Columns 2 and 4 each join two values: RUDAX with 1001, and 06001 with Badajoz.
    EXPECT_THAT(row(4), ElementsAre("Viajes García", "RUDAX 1001", "Calle Mayor, 1",
                                    "06001 Badajoz", "924 111 111", "924 111 112", "Minorista", "0",
                                    "www.viajesgarcia.es", "NO"));
    // Null fax, web and flag give empty entries.
    EXPECT_THAT(row(5), ElementsAre("Viajes García", "RUDAX 1001", "Plaza Alta, 3", "10001 Cáceres",
                                    "927 222 222", "", "Minorista", "2", "", ""));
    // One half of a composite column alone makes no entry.
    EXPECT_THAT(row(3), ElementsAre("Rutas del Sur", "", "Avenida Sur 9", "", "954 555 555", "",
                                    "Minorista", "1", "", "Si"));
    // A null address empties column 3 only; the postcode and town still join in column 4.
    EXPECT_THAT(row(0), ElementsAre("Aventura 100%", "RUDAX 6006", "", "06006 Mérida",
                                    "924 666 666", "", "Mayorista", "-1", "", ""));
}

TEST_F(ResultTableTest, RowsComeInNameThenOfficeOrderAndOnlyListedOnes) {
    loadSample();
    EXPECT_EQ(items(c.List1), allSampleNames());
    // Rows 4 and 5 are both named Viajes García, so the name alone cannot order them and column 8
    // decides: 0 before 2.
    EXPECT_EQ(resultColumn(8).at(4), "0");
    EXPECT_EQ(resultColumn(8).at(5), "2");
    search("Oculta");
    EXPECT_THAT(items(c.List1), IsEmpty());
}

TEST_F(ResultTableTest, CountCaptionForOneAndForSeveralRows) {
    loadSample();
    search("Rutas");
    EXPECT_EQ(c.Label9.caption(), "Encontrada 1 agencia.");
    // Three rows, because the name search ignores case and accents: GARCIA TOURS and the two
    // offices of Viajes García.
    search("García");
    EXPECT_EQ(c.Label9.caption(), "Encontradas 3 agencias.");
}

// Each condition is taken away in turn: rows without a printer, rows with two printers, then
// printers without rows. Only the middle case enables the button.
TEST_F(ResultTableTest, ListPrintIsOfferedOnlyWithRowsAndAPrinter) {
    surface.setPrinterCount(0);
    loadSample();
    EXPECT_FALSE(c.Command2.enabled());
    surface.setPrinterCount(2);
    search("Viajes");
    EXPECT_TRUE(c.Command2.enabled());
    search("zzz");
    EXPECT_FALSE(c.Command2.enabled());
}

// The state rules stay those of the buttons; the tooltip only says why both are disabled,
// and goes once a printer is there.
TEST_F(ResultTableTest, PrintButtonsSayWhenNoPrinterIsInstalled) {
    const std::string noPrinter = "No hay ninguna impresora instalada.";
    surface.setPrinterCount(0);
    loadSample();
    selectAgency("GARCIA TOURS");
    EXPECT_FALSE(c.Command2.enabled());
    EXPECT_FALSE(c.Command4.enabled());
    EXPECT_EQ(c.Command2.toolTip(), noPrinter);
    EXPECT_EQ(c.Command4.toolTip(), noPrinter);

    surface.setPrinterCount(1);
    search("García");
    selectAgency("GARCIA TOURS");
    EXPECT_TRUE(c.Command2.enabled());
    EXPECT_TRUE(c.Command4.enabled());
    EXPECT_EQ(c.Command2.toolTip(), "");
    EXPECT_EQ(c.Command4.toolTip(), "");
}

TEST_F(ResultTableTest, NoMatchEmptiesOnlyTheVisibleListAndKeepsThePanel) {
    loadSample();
    selectAgency("GARCIA TOURS");
    // Copies taken before the search, since the columns and labels themselves are what the search
    // might change.
    std::vector<std::vector<std::string>> before;
    for (int column = 2; column <= 10; ++column) {
        before.push_back(resultColumn(column));
    }
    const auto panelBefore = panelLabels();
    const std::vector<std::string> brandsBefore = items(c.Combo2);

    search("zzz");

    EXPECT_THAT(items(c.List1), IsEmpty());
    for (int column = 2; column <= 10; ++column) {
        // The copies start at column 2, so column 2 is compared with element 0 and column 10 with
        // element 8.
        EXPECT_EQ(resultColumn(column), before[column - 2]) << "column " << column;
    }
    EXPECT_EQ(panelLabels(), panelBefore);
    EXPECT_EQ(c.Label9.caption(), "No se han encontrado agencias.");
    EXPECT_EQ(items(c.Combo2), brandsBefore);
    // The brand list and the agency print button go with the panel, which still describes GARCIA
    // TOURS, so they stay as they were.
    EXPECT_TRUE(c.Combo2.visible());
    EXPECT_TRUE(c.Command4.enabled());
    EXPECT_FALSE(c.Command2.enabled());
    EXPECT_EQ(messages(), std::vector<RecordedMessage>{noMatchMessage()});
    // Unlike the panel, the criterion line does move on to the search that found nothing.
    EXPECT_EQ(window.summary().criterionLine, "Criterio de búsqueda: ZZZ (por nombre de agencia)");
}

// The panel still shows an agency after a search without matches, but no row of the
// list is selected any more: the agency print asks for a selection instead of printing an
// empty entry and blaming the printer.
TEST_F(ResultTableTest, AgencyPrintAfterNoMatchAsksForASelectionAndPrintsNothing) {
    loadSample();
    selectAgency("GARCIA TOURS");
    search("zzz");
    // Takes the no-match message out of the record, so that the call further down returns only
    // what the print button shows.
    messages();
    // The click must reach the print code; a disabled button would also print nothing and the test
    // would prove little.
    ASSERT_TRUE(c.Command4.enabled());
    c.Command4.click();
    // Finished documents and the one still open are checked separately, so a print that was begun
    // and left halfway is caught too.
    EXPECT_TRUE(surface.endedDocuments().empty());
    EXPECT_TRUE(surface.openDocument().pages.empty());
    const std::vector<RecordedMessage> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Orvanta");
    EXPECT_EQ(shown[0].text, "Seleccione primero una agencia de la lista.");
}

// Events go on while the no-match box is open; a search run from one of them replaces
// and closes the handles the first search still holds, and that one must finish cleanly.
class ReenteringBoxes : public RecordingMessageBoxes {
  public:
    MessageAnswer show(const std::string& title, const std::string& text, MessageButtons buttons,
                       MessageIcon icon) override {
        // The nested action runs before the answer is returned, so the code that showed the box is
        // still waiting in the middle of its own search.
        const MessageAnswer answer = RecordingMessageBoxes::show(title, text, buttons, icon);
        // Emptied before the call, so a box shown by the nested action does not start that action
        // again without end.
        if (auto nested = std::exchange(whileOpen, nullptr)) {
            nested();
        }
        return answer;
    }
    std::function<void()> whileOpen;
};

TEST_F(ResultTableTest, ASearchRunWhileTheNoMatchBoxIsOpenLeavesTheOuterSearchSound) {
    writeDirectory(sampleAgencies(), sampleBrands());
    ReenteringBoxes reentering;
    // A window of its own, because the boxes are given at construction and this test needs the
    // reentering ones.
    ui::Principal nestedWindow{engine, reentering, surface};
    nestedWindow.Form_Load();
    // Set after Form_Load, so that a box shown while loading could not use up the one nested
    // action.
    reentering.whileOpen = [&] { nestedWindow.buscar("Viajes"); };
    nestedWindow.buscar("zzz");
    // The rows are those of the nested search for Viajes; the outer search, which found none, must
    // not clear them after its box closes.
    EXPECT_FALSE(nestedWindow.controls().List1.items().empty());
    // The outer search writes its summary after the box closes, so its criterion replaces the one
    // of the nested search.
    EXPECT_EQ(nestedWindow.summary().criterionLine,
              "Criterio de búsqueda: ZZZ (por nombre de agencia)");
    // A further search shows that the window still works once both searches have ended.
    nestedWindow.buscar("Tours");
    EXPECT_EQ(nestedWindow.controls().Label9.caption(), "Encontrada 1 agencia.");
}

TEST_F(ResultTableTest, ASearchWithRowsEmptiesThePanelAndDisablesAgencyPrint) {
    loadSample();
    selectAgency("Viajes García");
    ASSERT_TRUE(c.Command4.enabled());
    // Tours matches GARCIA TOURS but not the agency on the panel. With rows found, the panel is
    // emptied and its print button disabled, the opposite of what a search without matches does.
    search("Tours");
    EXPECT_EQ(c.NombreAgencia.caption(), "");
    EXPECT_EQ(c.CI.caption(), "");
    EXPECT_FALSE(c.Combo2.visible());
    EXPECT_FALSE(c.Label8.visible());
    EXPECT_FALSE(c.Label6.visible());
    EXPECT_FALSE(c.Command4.enabled());
}

TEST_F(ResultTableTest, AccentedNameSearchIsFoldedAndFindsEverySpelling) {
    loadSample();
    search("garcía");
    EXPECT_THAT(items(c.List1), ElementsAre("GARCIA TOURS", "Viajes García", "Viajes García"));
    // Folding applies to the value searched and to the summary; the text box keeps what was typed.
    EXPECT_EQ(c.Text2.text(), "garcía");
    EXPECT_EQ(window.summary().criterionLine,
              "Criterio de búsqueda: GARCIA (por nombre de agencia)");
}

TEST_F(ResultTableTest, TownSearchKeepsTheAccent) {
    loadSample();
    c.Option3.click();
    c.Text2.setText("Cáceres");
    // The typed text is bound between two asterisks, so it matches anywhere in the town. The
    // accent stays in it, whereas a name search drops it.
    EXPECT_EQ(searchParametersDuring([&] { c.Command1.click(); }),
              std::vector<std::vector<FieldValue>>{{FieldValue::text("*Cáceres*")}});
    EXPECT_THAT(items(c.List1), ElementsAre("Viajes García"));
    // Both offices of Viajes García have the same name, so column 8 is what tells that the one in
    // Cáceres was found.
    EXPECT_EQ(resultColumn(8).at(0), "2");
    EXPECT_EQ(window.summary().criterionLine, "Criterio de búsqueda: CÁCERES (por localidad)");
}

// Some systems paste an accent apart from its letter ("i" + U+0301); the search takes it
// as the composed letter, both in the text typed and in the names stored, and its summary
// shows the composed form.
TEST_F(ResultTableTest, AccentsApartFromTheirLettersSearchAsComposed) {
    std::vector<AgencyRow> agencies = sampleAgencies();
    // Both the name and the town are stored with the accent apart. The fields not named here keep
    // their defaults.
    agencies.push_back(AgencyRow{.DSAGENCIA = "Viajes Mari\u0301a",
                                 .CDSIGLA = "RUDAX",
                                 .CDAGENCIA = 4004,
                                 .CDSUCUR = 0,
                                 .DSMUNI = "Me\u0301rida"});
    writeDirectory(agencies, sampleBrands());
    window.Form_Load();
    c.Text2.setText("Garci\u0301a");
    c.Command1.click();
    EXPECT_THAT(items(c.List1), ElementsAre("GARCIA TOURS", "Viajes García", "Viajes García"));
    EXPECT_EQ(window.summary().criterionLine,
              "Criterio de búsqueda: GARCIA (por nombre de agencia)");
    c.Text2.setText("María");
    c.Command1.click();
    // Only the comparison composes the letters; the list shows the name exactly as it is stored.
    EXPECT_THAT(items(c.List1), ElementsAre("Viajes Mari\u0301a"));
    c.Option3.click();
    c.Text2.setText("Me\u0301rida");
    c.Command1.click();
    // One town stored composed, the other apart.
    EXPECT_THAT(items(c.List1), ElementsAre("Aventura 100%", "Viajes Mari\u0301a"));
    EXPECT_EQ(window.summary().criterionLine, "Criterio de búsqueda: MÉRIDA (por localidad)");
    EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(ResultTableTest, ApostrophesAndDoubleQuotesAreSearchedAsTyped) {
    loadSample();
    // An apostrophe or a double quote would end a literal if the text were pasted into the query.
    // The text is bound as a value, so both are ordinary characters.
    search("O'Neill");
    EXPECT_THAT(items(c.List1), ElementsAre("O'Neill Travel"));
    c.Option2.click();
    search("\"Nord\"");
    EXPECT_THAT(items(c.List1), ElementsAre("O'Neill Travel"));
    EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(ResultTableTest, ASearchedColumnThatIsNullNeverLists) {
    loadSample();
    c.Option2.click();
    // Command5 searches with an empty text, which becomes the pattern ** and matches any value
    // except null. The result is again six rows, but with Aventura 100% out and the nameless
    // office in, sorted first.
    c.Command5.click();
    // Aventura has no address; the nameless office has one and shows an empty name.
    EXPECT_THAT(items(c.List1), ElementsAre("", "GARCIA TOURS", "O'Neill Travel", "Rutas del Sur",
                                            "Viajes García", "Viajes García"));
}

// A text to type and the names it must list, in list order and once for each office.
struct TypedPattern {
    const char* text;
    std::vector<std::string> names;
};

class TypedPatternTest : public ResultTableTest,
                         public ::testing::WithParamInterface<TypedPattern> {};

TEST_P(TypedPatternTest, PatternCharactersKeepTheirMeaning) {
    loadSample();
    search(GetParam().text);
    EXPECT_EQ(items(c.List1), GetParam().names);
}

// In these patterns * stands for any run of characters, ? for one character, # for one digit and
// brackets for one character of a set. So 1#0 finds the 100 in Aventura 100%, and [OR]'Ne finds
// the start of O'Neill. Each text has at least three characters, as Command1 requires.
INSTANTIATE_TEST_SUITE_P(Patterns, TypedPatternTest,
                         ::testing::Values(TypedPattern{"V*s", {"Viajes García", "Viajes García"}},
                                           TypedPattern{"R?tas", {"Rutas del Sur"}},
                                           TypedPattern{"1#0", {"Aventura 100%"}},
                                           TypedPattern{"[OR]'Ne", {"O'Neill Travel"}},
                                           TypedPattern{"***",
                                                        {"Aventura 100%", "GARCIA TOURS",
                                                         "O'Neill Travel", "Rutas del Sur",
                                                         "Viajes García", "Viajes García"}}));

TEST_F(ResultTableTest, ABadPatternIsReportedAndStopsOnlyThatSearch) {
    loadSample();
    selectAgency("GARCIA TOURS");
    const SearchSummary summaryBefore = window.summary();
    const std::vector<std::string> codesBefore = resultColumn(2);

    // The bracket is never closed, so the pattern cannot be evaluated. With four characters, the
    // text still passes the length check and reaches the engine.
    search("[abc");

    const std::vector<RecordedMessage> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Orvanta");
    // The wording is left open here; the box must only say something.
    EXPECT_FALSE(shown[0].text.empty());
    EXPECT_EQ(shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(shown[0].icon, MessageIcon::None);
    EXPECT_THAT(items(c.List1), IsEmpty());
    EXPECT_EQ(resultColumn(2), codesBefore);
    EXPECT_EQ(c.NombreAgencia.caption(), "GARCIA TOURS");
    // The count describes this search, which found nothing, and there is nothing to print.
    EXPECT_EQ(c.Label9.caption(), "No se han encontrado agencias.");
    EXPECT_FALSE(c.Command2.enabled());
    // A search that fails leaves the summary of the last one that ran, while a search that merely
    // finds nothing replaces it.
    EXPECT_EQ(window.summary().criterionLine, summaryBefore.criterionLine);
    EXPECT_EQ(window.summary().typesLine, summaryBefore.typesLine);

    // The failure must not outlast its own search: the next valid text lists rows again.
    search("Rutas");
    EXPECT_THAT(items(c.List1), ElementsAre("Rutas del Sur"));
}

}  // namespace
}  // namespace orvanta::testing
