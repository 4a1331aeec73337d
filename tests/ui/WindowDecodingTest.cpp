// The window's engine, as the program makes it, decodes each table of the directory once, at
// the load's first query, with the columns that all the window's queries name: no later
// search, brand list or print waits for another decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "WindowFixture.h"
#include "search/WindowQueryColumns.h"

namespace orvanta::testing {
namespace {

JetEngineOptions windowOptions() {
    JetEngineOptions options = windowEngineOptions(columnsOfWindowQueries());
    options.decodeTimeLimit = std::chrono::minutes(2);  // see WindowTest
    return options;
}

class WindowDecodingTest : public ::testing::Test {
  protected:
    TempDirectory directory;
    WorkingDirectoryGuard workingDirectory{directory.path()};
    JetEngine jet{windowOptions()};
    RecordingMessageBoxes boxes;
    ScenarioSurface surface;
    ui::Principal window{jet, boxes, surface};
    ui::PrincipalControls& c = window.controls();
};

TEST_F(WindowDecodingTest, EveryUseOfTheWindowIsServedByTheDecodeOfTheLoad) {
    directory.writeDirectory(sampleAgencies(), sampleBrands());
    window.Form_Load();
    EXPECT_EQ(jet.statistics().tableDecodes, 2u);

    // Each search column, each type, each region, a brand, an agency's brands, both prints.
    for (ui::OptionButton* button :
         {&c.Option2, &c.Option3, &c.Option4, &c.Option1, &c.OMayMin, &c.OMin, &c.OMay}) {
        button->click();
    }
    c.CBOtras.click();
    c.CBValdoria.click();
    c.CBOtras.click();
    const auto& brands = c.Combo1.items();
    const auto sol = std::find(brands.begin(), brands.end(), "Sol");
    ASSERT_NE(sol, brands.end());
    c.Combo1.select(static_cast<int>(sol - brands.begin()));
    ASSERT_FALSE(c.List1.items().empty());
    c.List1.select(0);
    c.Command4.click();
    c.Combo1.select(0);
    c.OCualquiera.click();
    c.Command2.click();
    for (const RecordedMessage& message : boxes.takeMessages()) {
        EXPECT_NE(message.title, "Orvanta") << message.text;
    }
    EXPECT_EQ(jet.statistics().catalogReads, 1u);
    EXPECT_EQ(jet.statistics().tableDecodes, 2u);
}

}  // namespace
}  // namespace orvanta::testing
