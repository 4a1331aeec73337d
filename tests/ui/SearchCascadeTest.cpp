// How many searches each user action runs, and the filter state each leaves.
#include "WindowFixture.h"

namespace orvanta::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each list is in list order, and "Viajes García" stands twice because two offices bear that name.
// The three own and two other names make five of the six listed offices. The sixth, Rutas del Sur,
// belongs to neither region.
const std::vector<std::string> ownRegionNames{"Aventura 100%", "Viajes García", "Viajes García"};
const std::vector<std::string> otherRegionNames{"GARCIA TOURS", "O'Neill Travel"};
const std::vector<std::string> solNames{"GARCIA TOURS", "O'Neill Travel", "Viajes García",
                                        "Viajes García"};
// A brand search binds the brand's name as it is and nothing else. A plain search binds the text
// between asterisks, followed by a type code when a type is chosen, so the bound values tell the
// two modes apart.
const std::vector<FieldValue> solSearch{FieldValue::text("Sol")};
const RecordedMessage shortTextMessage{
    "Búsqueda", "El texto de la Búsqueda debe contener al menos tres caracteres",
    MessageButtons::Ok, MessageIcon::None};

class SearchCascadeTest : public WindowTest {
  protected:
    // Looks the brand up by its text, so tests don't depend on its position in the selector. A
    // failed ASSERT_NE leaves only this helper; the calling test goes on with the selector
    // unchanged.
    void chooseBrand(const std::string& brand) {
        const auto& brands = c.Combo1.items();
        const auto found = std::find(brands.begin(), brands.end(), brand);
        ASSERT_NE(found, brands.end());
        c.Combo1.select(static_cast<int>(found - brands.begin()));
    }
    // True only when all six filters are in the given state. filtersEnabled(false) is therefore
    // not the opposite of filtersEnabled(true): with some filters locked and others not, both
    // return false.
    bool filtersEnabled(bool enabled) {
        const std::initializer_list<const ui::Control*> filters{
            &c.OCualquiera, &c.OMayMin, &c.OMin, &c.OMay, &c.CBValdoria, &c.CBOtras};
        return std::ranges::all_of(
            filters, [enabled](const ui::Control* filter) { return filter->enabled() == enabled; });
    }
};

TEST_F(SearchCascadeTest, LoadRunsFiveSearchesAndShowsEveryAgencyInTheInitialState) {
    writeDirectory(sampleAgencies(), sampleBrands());
    // One search more than the same load makes without brand rows, which is four.
    EXPECT_EQ(searchesDuring([&] { window.Form_Load(); }), 5u);
    EXPECT_THAT(messages(), IsEmpty());

    EXPECT_TRUE(c.Option1.value());
    EXPECT_TRUE(c.OCualquiera.value());
    EXPECT_EQ(c.CBValdoria.value(), 1);
    EXPECT_EQ(c.CBOtras.value(), 1);
    EXPECT_TRUE(filtersEnabled(true));
    EXPECT_EQ(c.Text2.text(), "");
    EXPECT_EQ(c.Combo1.index(), 0);
    EXPECT_EQ(c.Combo1.text(), "Todas las Marcas");
    // Each brand once, the null brand as an empty item where the query returns it.
    EXPECT_THAT(c.Combo1.items(),
                ElementsAre("Todas las Marcas", "", "Mar's \"Azul\"", "Nieve", "Sol"));
    EXPECT_EQ(items(c.List1), allSampleNames());
    // The list is filled but no row is selected, so Command4 starts disabled while Command2 is
    // already enabled.
    EXPECT_EQ(c.List1.index(), -1);
    EXPECT_EQ(c.Label9.caption(), "Encontradas 6 agencias.");
    EXPECT_TRUE(c.Command2.enabled());
    EXPECT_FALSE(c.Command4.enabled());
    EXPECT_EQ(window.summary().criterionLine, "Criterio de búsqueda: TODOS");
    EXPECT_EQ(window.summary().typesLine, "Tipos de agencias: Todas");
}

TEST_F(SearchCascadeTest, LoadEmptiesThePanelPlaceholders) {
    writeDirectory(sampleAgencies(), sampleBrands());
    window.Form_Load();
    for (const ui::Label* value : {&c.NombreAgencia, &c.CI, &c.TipoAgencia, &c.TipoOficina,
                                   &c.Direccion, &c.Localidad, &c.Telefono, &c.Fax, &c.Web}) {
        EXPECT_EQ(value->caption(), "") << value->name();
    }
    // The element type is spelled out because labels and a combo box have different pointer types,
    // from which a bare braced list could not deduce one.
    for (const ui::Control* hidden : std::initializer_list<const ui::Control*>{
             &c.Label6, &c.Label7, &c.Label13, &c.Label8, &c.Combo2}) {
        EXPECT_FALSE(hidden->visible()) << hidden->name();
    }
    EXPECT_TRUE(c.Label12.visible());
}

// With no brand rows the selector doesn't even get "Todas las Marcas", so its index stays -1. The
// filters must stay enabled all the same: -1 is not brand mode.
TEST_F(SearchCascadeTest, LoadWithoutBrandsRunsFourSearchesAndLeavesTheSelectorEmpty) {
    writeDirectory(sampleAgencies());
    EXPECT_EQ(searchesDuring([&] { window.Form_Load(); }), 4u);
    EXPECT_THAT(c.Combo1.items(), IsEmpty());
    EXPECT_EQ(c.Combo1.index(), -1);
    EXPECT_TRUE(filtersEnabled(true));
    EXPECT_EQ(items(c.List1), allSampleNames());
}

TEST_F(SearchCascadeTest, LoadOfADirectoryWithoutListedAgenciesReportsEverySearch) {
    std::vector<AgencyRow> unlisted = sampleAgencies();
    // With "N" in IT_REGVOL on all rows no office is listed, though the table is full and the
    // brands are still there. The load's five searches then each show their own message.
    for (AgencyRow& row : unlisted) {
        row.IT_REGVOL = "N";
    }
    writeDirectory(unlisted, sampleBrands());
    window.Form_Load();
    EXPECT_EQ(messages(), std::vector<RecordedMessage>(5, noMatchMessage()));
    EXPECT_EQ(c.Label9.caption(), "No se han encontrado agencias.");
    EXPECT_FALSE(c.Command2.enabled());
}

TEST_F(SearchCascadeTest, LoadOfAnEmptyDirectoryWithoutBrandsReportsFourSearches) {
    writeDirectory({});
    window.Form_Load();
    EXPECT_EQ(messages(), std::vector<RecordedMessage>(4, noMatchMessage()));
}

TEST_F(SearchCascadeTest, BuscarNeedsThreeCharactersCountedAsCharacters) {
    loadSample();
    // "ga" + U+0301 is the two characters "gá" with the accent typed apart, as some
    // systems paste it.
    for (const char* tooShort : {"", "ab", "ñá", "ÁÉ", "ga\xCC\x81"}) {
        // "ñá" and "ÁÉ" take four bytes each in UTF-8, so counting bytes would let them through.
        // The last text has three code points, so counting those would let it through as well.
        c.Text2.setText(tooShort);
        EXPECT_EQ(searchesDuring([&] { c.Command1.click(); }), 0u) << tooShort;
        // messages() hands over the boxes shown since its last call, so each round sees exactly
        // its own message.
        EXPECT_EQ(messages(), std::vector<RecordedMessage>{shortTextMessage}) << tooShort;
        EXPECT_EQ(items(c.List1), allSampleNames());
    }
    // Spaces count as characters and are not trimmed: three of them pass the minimum and reach the
    // query between the asterisks. The box that follows reports no match instead of a short text.
    c.Text2.setText("   ");
    EXPECT_EQ(searchParametersDuring([&] { c.Command1.click(); }),
              std::vector<std::vector<FieldValue>>{{FieldValue::text("*   *")}});
    EXPECT_EQ(messages(), std::vector<RecordedMessage>{noMatchMessage()});
    // The accented text here is five bytes but three characters. Its \x81 escape ends before the
    // s, which is not a hexadecimal digit.
    for (const char* long_ : {"gaí", "ga\xCC\x81s", "abcd"}) {
        c.Text2.setText(long_);
        EXPECT_EQ(searchesDuring([&] { c.Command1.click(); }), 1u) << long_;
    }
}

TEST_F(SearchCascadeTest, ATypeOptionSearchesTheCurrentTextHoweverShort) {
    loadSample();
    c.Text2.setText("ga");
    // The three-character minimum belongs to Command1 alone; a type option searches with the two
    // characters there are and adds its type as the second bound value.
    EXPECT_EQ(
        searchParametersDuring([&] { c.OMin.click(); }),
        (std::vector<std::vector<FieldValue>>{{FieldValue::text("*ga*"), FieldValue::text("MI")}}));
    // Upper and lower case match alike, so "ga" finds García. GARCIA TOURS contains the text too,
    // but is left out by its type.
    EXPECT_THAT(items(c.List1), ElementsAre("Viajes García", "Viajes García"));
    EXPECT_EQ(searchesDuring([&] { c.OMin.click(); }), 0u) << "already selected";
    // With the text empty only the type narrows the list. The three types hold two, one and three
    // offices, which together are the six of OCualquiera.
    c.Text2.setText("");
    c.OMay.click();
    EXPECT_THAT(items(c.List1), ElementsAre("Aventura 100%", "GARCIA TOURS"));
    c.OMayMin.click();
    EXPECT_THAT(items(c.List1), ElementsAre("O'Neill Travel"));
    c.OCualquiera.click();
    EXPECT_EQ(items(c.List1), allSampleNames());
}

TEST_F(SearchCascadeTest, TheLastCheckedRegionBoxFlipsToTheOtherSide) {
    loadSample();
    EXPECT_EQ(searchesDuring([&] { c.CBOtras.click(); }), 1u);
    EXPECT_EQ(items(c.List1), ownRegionNames);

    // CBValdoria is the only box still checked. Unchecking it checks CBOtras in its place, and
    // each of the two changes runs a search, hence two where the first click made one. Both boxes
    // can thus never end up unchecked by a click here.
    EXPECT_EQ(searchesDuring([&] { c.CBValdoria.click(); }), 2u);
    EXPECT_EQ(c.CBValdoria.value(), 0);
    EXPECT_EQ(c.CBOtras.value(), 1);
    EXPECT_EQ(items(c.List1), otherRegionNames);

    EXPECT_EQ(searchesDuring([&] { c.CBOtras.click(); }), 2u);
    EXPECT_EQ(c.CBValdoria.value(), 1);
    EXPECT_EQ(c.CBOtras.value(), 0);
    EXPECT_EQ(items(c.List1), ownRegionNames);
}

TEST_F(SearchCascadeTest, AnOfficeWithoutPrefixIsListedOnlyWithoutARegionCondition) {
    loadSample();
    c.CBValdoria.click();
    EXPECT_EQ(items(c.List1), otherRegionNames);  // Rutas del Sur has no CDSIGLA
    // With both boxes checked again there is no region condition, and the office without a prefix
    // comes back.
    c.CBValdoria.click();
    EXPECT_EQ(items(c.List1), allSampleNames());
}

TEST_F(SearchCascadeTest, ChoosingABrandInTheDefaultStateSearchesOnceAndLocksTheFilters) {
    loadSample();
    // Text, type and regions are already at their defaults, so resetting them changes nothing and
    // only the brand's own search runs.
    EXPECT_EQ(searchParametersDuring([&] { chooseBrand("Sol"); }),
              std::vector<std::vector<FieldValue>>{solSearch});
    EXPECT_EQ(items(c.List1), solNames);
    EXPECT_TRUE(filtersEnabled(false));
    EXPECT_TRUE(c.OCualquiera.value());
    // A box holds 1 when checked and 0 when not, so a sum of 2 means that both are checked.
    EXPECT_EQ(c.CBValdoria.value() + c.CBOtras.value(), 2);
    EXPECT_EQ(window.summary().criterionLine, "Búsqueda por Marca: Sol");
    EXPECT_EQ(window.summary().typesLine, "Tipos de agencias: Todas");
    // Locked controls ignore the user.
    EXPECT_EQ(searchesDuring([&] {
                  c.OMin.click();
                  c.CBOtras.click();
              }),
              0u);
}

TEST_F(SearchCascadeTest, ChoosingABrandResetsTextTypeAndRegionsWithOneSearchPerChange) {
    loadSample();
    c.OMin.click();
    c.CBOtras.click();
    c.Text2.setText("zzz");
    // CBValdoria is still checked and so adds no search. The searches caused by the resets already
    // bind only "Sol": neither "zzz" nor the type reaches a query, as the brand is in force before
    // the filters change.
    const auto searches = searchParametersDuring([&] { chooseBrand("Sol"); });
    // The count is checked first because Each also holds for an empty list.
    EXPECT_EQ(searches.size(), 3u);  // OCualquiera, CBOtras, then the brand's own search
    EXPECT_THAT(searches, Each(solSearch));
    EXPECT_EQ(c.Text2.text(), "");
    EXPECT_TRUE(c.OCualquiera.value());
    EXPECT_EQ(c.CBOtras.value(), 1);
    EXPECT_EQ(items(c.List1), solNames);
}

TEST_F(SearchCascadeTest, TodasLasMarcasUnlocksTheFiltersWithoutChangingThem) {
    loadSample();
    chooseBrand("Sol");
    // Choosing the brand had already put the filters back to their defaults, so only the search of
    // the handling itself is left.
    EXPECT_EQ(searchesDuring([&] { c.Combo1.select(0); }), 1u);
    EXPECT_TRUE(filtersEnabled(true));
    EXPECT_TRUE(c.OCualquiera.value());
    EXPECT_EQ(c.CBValdoria.value() + c.CBOtras.value(), 2);
    EXPECT_EQ(items(c.List1), allSampleNames());
}

// The user's choice runs the handling even when the item is the one shown; a value the code
// assigns that the selector already holds still runs nothing.
TEST_F(SearchCascadeTest, ChoosingTodasLasMarcasAgainEmptiesTheTextAndResetsTheFilters) {
    loadSample();
    c.OMin.click();
    c.CBOtras.click();
    c.Text2.setText("García");
    // Makes sure that the next select picks the item already shown, which is the case under test.
    ASSERT_EQ(c.Combo1.index(), 0);
    // OCualquiera, CBOtras, then the search of the handling itself.
    EXPECT_EQ(searchesDuring([&] { c.Combo1.select(0); }), 3u);
    EXPECT_EQ(c.Text2.text(), "");
    EXPECT_TRUE(c.OCualquiera.value());
    EXPECT_EQ(c.CBValdoria.value() + c.CBOtras.value(), 2);
    EXPECT_TRUE(filtersEnabled(true));
    EXPECT_EQ(items(c.List1), allSampleNames());

    chooseBrand("Sol");
    // The filters were reset by the first choice, so choosing the same brand again costs one
    // search, not three.
    EXPECT_EQ(searchesDuring([&] { chooseBrand("Sol"); }), 1u);
    EXPECT_TRUE(filtersEnabled(false));
    EXPECT_EQ(items(c.List1), solNames);

    c.Text2.setText("García");
    // Assigning the index it already has is not a user's choice: no search runs and the text typed
    // before stays.
    EXPECT_EQ(searchesDuring([&] { c.Combo1.setIndex(c.Combo1.index()); }), 0u);
    EXPECT_EQ(c.Text2.text(), "García");
}

TEST_F(SearchCascadeTest, ABrandNameWithAnApostropheAndQuotesFindsItsAgencies) {
    loadSample();
    // The name goes to the query as a bound value, so its apostrophe and quotes need no escaping
    // and must come back unchanged in the summary line.
    chooseBrand("Mar's \"Azul\"");
    EXPECT_THAT(items(c.List1), ElementsAre("Viajes García", "Viajes García"));
    EXPECT_EQ(window.summary().criterionLine, "Búsqueda por Marca: Mar's \"Azul\"");
}

TEST_F(SearchCascadeTest, AnOfficeIsListedOnceForEachRowNamingTheBrand) {
    // Two equal brand rows give one item in the selector, Sol at index 1 after "Todas las Marcas",
    // but two rows in the result: the list doesn't merge duplicates.
    writeDirectory(sampleAgencies(), {{"Sol", "MAD", 2002}, {"Sol", "MAD", 2002}});
    window.Form_Load();
    c.Combo1.select(1);
    EXPECT_THAT(items(c.List1), ElementsAre("GARCIA TOURS", "GARCIA TOURS"));
}

TEST_F(SearchCascadeTest, MostrarTodosInPlainModeKeepsTypeAndRegions) {
    loadSample();
    c.OMin.click();
    c.Text2.setText("García");
    // The emptied text is bound as "**", which matches any name, while the type stays in force.
    // All three offices of that type are listed.
    EXPECT_EQ(
        searchParametersDuring([&] { c.Command5.click(); }),
        (std::vector<std::vector<FieldValue>>{{FieldValue::text("**"), FieldValue::text("MI")}}));
    EXPECT_EQ(c.Text2.text(), "");
    EXPECT_TRUE(c.OMin.value());
    EXPECT_THAT(items(c.List1), ElementsAre("Rutas del Sur", "Viajes García", "Viajes García"));
}

TEST_F(SearchCascadeTest, MostrarTodosLeavesBrandMode) {
    loadSample();
    chooseBrand("Nieve");
    // Leaving brand mode runs one search, as focusing Text2 shows, and the button adds its own.
    EXPECT_EQ(searchesDuring([&] { c.Command5.click(); }), 2u);
    EXPECT_EQ(c.Combo1.index(), 0);
    EXPECT_TRUE(filtersEnabled(true));
    EXPECT_EQ(items(c.List1), allSampleNames());
}

// Without brands the index is -1 before and after. The button must not take that for brand mode,
// nor try to select a first item that isn't there; it keeps the region and searches once.
TEST_F(SearchCascadeTest, MostrarTodosWithoutBrandsStillSearches) {
    writeDirectory(sampleAgencies());
    window.Form_Load();
    c.CBOtras.click();
    c.Text2.setText("Viajes");
    EXPECT_EQ(searchesDuring([&] { c.Command5.click(); }), 1u);
    EXPECT_EQ(c.Text2.text(), "");
    EXPECT_EQ(c.Combo1.index(), -1);
    EXPECT_EQ(items(c.List1), ownRegionNames);
}

TEST_F(SearchCascadeTest, FocusOnText2InPlainModeChangesNothing) {
    loadSample();
    c.OMay.click();
    c.Text2.setText("tours");
    EXPECT_EQ(searchesDuring([&] { c.Text2.focus(); }), 0u);
    EXPECT_EQ(c.Text2.text(), "tours");
    EXPECT_TRUE(c.OMay.value());
}

TEST_F(SearchCascadeTest, FocusOnText2LeavesBrandModeListingEveryAgency) {
    loadSample();
    chooseBrand("Sol");
    // Focus alone is enough to leave brand mode, before anything is typed. The one search comes
    // from the selector's return to index 0.
    EXPECT_EQ(searchesDuring([&] { c.Text2.focus(); }), 1u);
    EXPECT_EQ(c.Combo1.index(), 0);
    EXPECT_TRUE(filtersEnabled(true));
    EXPECT_EQ(items(c.List1), allSampleNames());
}

// An index of -1 must not count as a brand to leave, or focusing the field would run a search.
TEST_F(SearchCascadeTest, FocusOnText2WithoutBrandsRunsNothing) {
    writeDirectory(sampleAgencies());
    window.Form_Load();
    c.Text2.setText("abc");
    EXPECT_EQ(searchesDuring([&] { c.Text2.focus(); }), 0u);
    EXPECT_EQ(c.Text2.text(), "abc");
}

TEST_F(SearchCascadeTest, TypingIntoTheBrandFieldRunsNothingAndTheNextSearchIsPlain) {
    loadSample();
    // Typed text selects no item, even when it equals a brand's name. The index falls to -1, and
    // the next search binds the text of Text2, not "Sol".
    EXPECT_EQ(searchesDuring([&] { c.Combo1.typeText("Sol"); }), 0u);
    EXPECT_EQ(c.Combo1.index(), -1);
    c.Text2.setText("Viajes");
    EXPECT_EQ(searchParametersDuring([&] { c.Command1.click(); }),
              std::vector<std::vector<FieldValue>>{{FieldValue::text("*Viajes*")}});
    EXPECT_THAT(items(c.List1), ElementsAre("Viajes García", "Viajes García"));
}

TEST_F(SearchCascadeTest, ChangingTheSearchColumnAloneSearchesNothing) {
    loadSample();
    // A column option only takes effect with the next search, unlike the type options, which
    // search at once.
    EXPECT_EQ(searchesDuring([&] {
                  c.Option2.click();
                  c.Option4.click();
              }),
              0u);
    EXPECT_EQ(items(c.List1), allSampleNames());
    // Neither name found contains "0600", so the match shows that the search used the column
    // chosen by Option4.
    c.Text2.setText("0600");
    c.Command1.click();
    EXPECT_THAT(items(c.List1), ElementsAre("Aventura 100%", "Viajes García"));
}

}  // namespace
}  // namespace orvanta::testing
