// Selecting an agency: the panel from the result columns, the withheld details, the
// office type, the agency's brands and the selected-agency print button.
#include "WindowFixture.h"

namespace orvanta::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An empty class gives these tests a suite name of their own and a base that WithheldDetailsTest
// extends with a parameter.
class SelectedAgencyPanelTest : public WindowTest {};

// Every column the panel uses is filled in garcia() and its flag is "NO", so no caption may stay
// blank and no heading hidden. Two captions join columns of the row: CDSIGLA "RUDAX" and CDAGENCIA
// 1001 give "RUDAX 1001", CDPOSTAL and DSMUNI give "06001 Badajoz".
TEST_F(SelectedAgencyPanelTest, AHeadOfficeShowsEveryDetailAndItsBrandsUnderACountItem) {
    loadSample();
    // Rows 4 and 5 both read "Viajes García". Office 0 is listed before office 2, so row 4 is the
    // head office.
    c.List1.select(4);
    // The other result lists must move to the same row as List1; one left behind would pair this
    // name with another agency's details.
    for (int column = 2; column <= 10; ++column) {
        EXPECT_EQ(c.resultColumn(column)->index(), 4) << "column " << column;
    }
    EXPECT_EQ(c.NombreAgencia.caption(), "Viajes García");
    EXPECT_EQ(c.CI.caption(), "RUDAX 1001");
    EXPECT_EQ(c.Direccion.caption(), "Calle Mayor, 1");
    EXPECT_EQ(c.Localidad.caption(), "06001 Badajoz");
    EXPECT_EQ(c.Telefono.caption(), "924 111 111");
    EXPECT_TRUE(c.Label6.visible());
    EXPECT_EQ(c.Fax.caption(), "924 111 112");
    EXPECT_TRUE(c.Label7.visible());
    EXPECT_EQ(c.TipoAgencia.caption(), "Minorista");
    EXPECT_EQ(c.TipoOficina.caption(), "Oficina Principal:");
    EXPECT_EQ(c.Web.caption(), "www.viajesgarcia.es");
    EXPECT_TRUE(c.Label13.visible());
    // sampleBrands() holds these as Sol, Mar's "Azul", Nieve, so the expected order is a sorted
    // one. The count item leads, does not count itself and is the one selected.
    EXPECT_THAT(items(c.Combo2), ElementsAre(" 3 Marcas", "Mar's \"Azul\"", "Nieve", "Sol"));
    EXPECT_EQ(c.Combo2.index(), 0);
    EXPECT_EQ(c.Combo2.text(), " 3 Marcas");
    EXPECT_TRUE(c.Combo2.visible());
    EXPECT_TRUE(c.Label8.visible());
    EXPECT_TRUE(c.Command4.enabled());
    EXPECT_THAT(messages(), IsEmpty());
}

// A click on the selected row fills the panel and reads the brands anew; the code setting
// the index the list holds runs nothing.
TEST_F(SelectedAgencyPanelTest, AClickOnTheSelectedRowFillsThePanelAgain) {
    loadSample();
    c.List1.select(4);
    // Blanking a caption and hiding the list by hand makes the refill observable; otherwise what
    // the first click left would satisfy the checks below.
    c.Direccion.setCaption("");
    c.Combo2.setVisible(false);
    const std::size_t queriesBefore = engine.queries.size();
    c.List1.select(4);
    EXPECT_EQ(c.Direccion.caption(), "Calle Mayor, 1");
    EXPECT_TRUE(c.Combo2.visible());
    EXPECT_EQ(engine.queries.size(), queriesBefore + 1);

    c.Direccion.setCaption("");
    c.List1.setIndex(4);
    EXPECT_EQ(c.Direccion.caption(), "");
    EXPECT_EQ(engine.queries.size(), queriesBefore + 1);
}

// garciaBranch() has neither fax nor web page, so both captions and their headings go, while the
// telephone heading stays. Brands hang on CDSIGLA and CDAGENCIA, not on the office number, so
// office 2 gets the same three as office 0.
TEST_F(SelectedAgencyPanelTest, ABranchSharesTheBrandsAndHidesTheEmptyHeadings) {
    loadSample();
    c.List1.select(5);
    EXPECT_EQ(c.TipoOficina.caption(), "Sucursal:");
    EXPECT_EQ(c.Fax.caption(), "");
    EXPECT_FALSE(c.Label7.visible());
    EXPECT_TRUE(c.Label6.visible());
    EXPECT_EQ(c.Web.caption(), "");
    EXPECT_FALSE(c.Label13.visible());
    EXPECT_THAT(items(c.Combo2), ElementsAre(" 3 Marcas", "Mar's \"Azul\"", "Nieve", "Sol"));
}

// The count item needs at least two brands: MAD 2002 has the single row "Sol", which stands alone
// and selected, with no " 1 Marcas" above it.
TEST_F(SelectedAgencyPanelTest, OneBrandShowsWithoutACountItem) {
    loadSample();
    selectAgency("GARCIA TOURS");
    EXPECT_THAT(items(c.Combo2), ElementsAre("Sol"));
    EXPECT_EQ(c.Combo2.text(), "Sol");
    EXPECT_TRUE(c.Label8.visible());
}

// The unflagged agency goes first so that each blank caption below proves the second selection
// cleared it. O'Neill's own fax is empty; WithheldDetailsTest covers a flagged row that does have
// one.
TEST_F(SelectedAgencyPanelTest, FlagSIWithholdsContactDetailsButNotNameCodeWebOrBrands) {
    loadSample();
    selectAgency("Viajes García");   // fills every label first
    selectAgency("O'Neill Travel");  // flagged "SÍ"
    EXPECT_EQ(c.NombreAgencia.caption(), "O'Neill Travel");
    EXPECT_EQ(c.CI.caption(), "BCN 3003");
    for (const ui::Label* withheld :
         {&c.Direccion, &c.Localidad, &c.Telefono, &c.Fax, &c.TipoAgencia, &c.TipoOficina}) {
        EXPECT_EQ(withheld->caption(), "") << withheld->name();
    }
    EXPECT_FALSE(c.Label6.visible());
    EXPECT_FALSE(c.Label7.visible());
    EXPECT_EQ(c.Web.caption(), "www.oneill.example");
    EXPECT_TRUE(c.Label13.visible());
    EXPECT_THAT(items(c.Combo2), ElementsAre(" 2 Marcas", "Nieve", "Sol"));
    EXPECT_TRUE(c.Command4.enabled());
}

// One case: the text stored in IT_AGENCIA and whether the panel must then hide the contact
// details.
struct Flag {
    const char* value;
    bool withholds;
};

// GoogleTest finds this by argument-dependent lookup and prints the flag in quotes when it names a
// case. Without it the struct would be shown as raw bytes.
void PrintTo(const Flag& flag, std::ostream* out) {
    *out << '"' << flag.value << '"';
}

// IT_AGENCIA holds two characters at most, so blanks around the flag cannot be stored.
class WithheldDetailsTest : public SelectedAgencyPanelTest,
                            public ::testing::WithParamInterface<Flag> {};

TEST_P(WithheldDetailsTest, OnlyExactlySIOrSÍWithholds) {
    // Address, telephone and fax are all filled, so a blank caption can only come from the flag.
    // It is the one row in the directory, hence select(0) below.
    writeDirectory({{.DSAGENCIA = "Flagged",
                     .CDSIGLA = "RUDAX",
                     .CDAGENCIA = 1,
                     .CDSUCUR = 0,
                     .TPAGENCIA = "MI",
                     .DSTPAGENCI = "Minorista",
                     .CAL1 = "Calle 1",
                     .CDPOSTAL = "06001",
                     .DSMUNI = "Badajoz",
                     .TELEFONO = "900",
                     .FAX = "901",
                     .IT_AGENCIA = GetParam().value}});
    window.Form_Load();
    c.List1.select(0);
    // With "SI" the caption must be empty, with "NO" it must be "Calle 1"; the checks after it
    // follow the same pattern.
    EXPECT_EQ(c.Direccion.caption(), GetParam().withholds ? "" : "Calle 1");
    EXPECT_EQ(c.Telefono.caption(), GetParam().withholds ? "" : "900");
    EXPECT_EQ(c.Label7.visible(), !GetParam().withholds);
    EXPECT_EQ(c.TipoOficina.caption(), GetParam().withholds ? "" : "Oficina Principal:");
}

// The flag is compared whole and with its case: "Si" and "sÍ" each differ from a withholding value
// in one letter's case, and "S" or "I" is only half of one. None of these hides anything.
INSTANTIATE_TEST_SUITE_P(Flags, WithheldDetailsTest,
                         ::testing::Values(Flag{"SI", true}, Flag{"SÍ", true}, Flag{"Si", false},
                                           Flag{"si", false}, Flag{"Sí", false}, Flag{"sÍ", false},
                                           Flag{"S", false}, Flag{"I", false}, Flag{"NO", false}));

// Three outcomes hang on CDSUCUR: 0 is the head office, a positive number such as 3 a branch, and
// -3 or no value leaves the caption empty. A missing number must not be read as 0, which would
// turn the agency into a head office.
TEST_F(SelectedAgencyPanelTest, OfficeTypeIsEmptyForANegativeOrMissingOfficeNumber) {
    writeDirectory({{.DSAGENCIA = "Cero", .CDSUCUR = 0},
                    {.DSAGENCIA = "Negativa", .CDSUCUR = -3},
                    {.DSAGENCIA = "Sin Oficina"},
                    {.DSAGENCIA = "Tres", .CDSUCUR = 3}});
    window.Form_Load();
    const std::vector<std::pair<std::string, std::string>> expected{{"Cero", "Oficina Principal:"},
                                                                    {"Negativa", ""},
                                                                    {"Sin Oficina", ""},
                                                                    {"Tres", "Sucursal:"}};
    for (const auto& [name, caption] : expected) {
        // This leaves "Sucursal:" in the caption, so an empty result has to be written, not merely
        // left alone. When name is "Tres" itself, the second call clicks the selected row again.
        selectAgency("Tres");  // a caption that must not linger
        selectAgency(name);
        EXPECT_EQ(c.TipoOficina.caption(), caption) << name;
    }
}

// GARCIA TOURS puts "Sol" into the list first. Aventura 100% has no row in sampleBrands(), so the
// list is hidden but not emptied: visibility, not the items, tells whether the agency has brands.
TEST_F(SelectedAgencyPanelTest, AnAgencyWithoutBrandsHidesTheListAndKeepsItsItemsUnseen) {
    loadSample();
    selectAgency("GARCIA TOURS");
    selectAgency("Aventura 100%");
    EXPECT_FALSE(c.Combo2.visible());
    EXPECT_FALSE(c.Label8.visible());
    EXPECT_THAT(items(c.Combo2), ElementsAre("Sol"));
}

// Half a pair is shown as nothing: CDAGENCIA 4004 without its CDSIGLA gives no code, and postal
// code 41001 without a DSMUNI gives no locality. With the brand key incomplete no brand query is
// run at all, which the empty log confirms.
TEST_F(SelectedAgencyPanelTest, AnAgencyWithoutCodeShowsItsDetailsAndNoBrands) {
    loadSample();
    selectAgency("Rutas del Sur");  // no CDSIGLA, flag "Si"
    EXPECT_EQ(c.CI.caption(), "");
    EXPECT_EQ(c.Direccion.caption(), "Avenida Sur 9");
    EXPECT_EQ(c.Localidad.caption(), "");
    EXPECT_EQ(c.TipoOficina.caption(), "Sucursal:");
    EXPECT_FALSE(c.Combo2.visible());
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(engine.queries, IsEmpty());
}

TEST_F(SelectedAgencyPanelTest, BrandKeyTravelsAsATextAndANumber) {
    loadSample();
    selectAgency("GARCIA TOURS");
    // loadSample() empties the log, so the brand query is entry 0. The assertion stops the test
    // before indexing a log that is empty.
    ASSERT_EQ(engine.queries.size(), 1u);
    EXPECT_EQ(engine.queries[0].parameters,
              (std::vector<FieldValue>{FieldValue::text("MAD"), FieldValue::number(2002)}));
}

TEST_F(SelectedAgencyPanelTest, AgencyPrintNeedsAPrinterAndAName) {
    // The printer count is set before the window loads, so there is no printer either at loading
    // or at the selection.
    surface.setPrinterCount(0);
    loadSample();
    selectAgency("Viajes García");
    EXPECT_FALSE(c.Command4.enabled());

    // With one printer present, the missing name is left as the reason for the disabled button.
    // The search for "Camino" brings up nameless(), whose address is "Camino Sin Nombre".
    surface.setPrinterCount(1);
    c.Option2.click();
    c.Text2.setText("Camino");
    c.Command1.click();
    ASSERT_THAT(items(c.List1), ElementsAre(""));
    c.List1.select(0);
    EXPECT_EQ(c.CI.caption(), "RUDAX 7007");
    EXPECT_FALSE(c.Command4.enabled());
}

}  // namespace
}  // namespace orvanta::testing
