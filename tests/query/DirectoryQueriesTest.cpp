// The queries the directory program runs, word for word, over a small directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QueryTestSupport.h"

namespace orvanta {
namespace {

using namespace orvanta::testing;
using Texts = std::vector<std::string>;

// The name pattern is a parameter, while type, region and registration are fixed in the text.
constexpr const char* plainSearch =
    "SELECT DSTPAGENCI, DSAGENCIA, CDSUCUR, CDAGENCIA, CDSIGLA, CAL1, TELEFONO, FAX, CDPOSTAL, "
    "DSMUNI, PAGINA_WEB, "
    "IT_AGENCIA FROM Agencias WHERE DSAGENCIA Like ? AND TPAGENCIA = 'MI' AND CDSIGLA = 'RUDAX' "
    "AND IT_REGVOL = 'S' "
    "ORDER BY DSAGENCIA, CDSUCUR";

// Joins on both the agency number and CDSIGLA, which together identify an agency. Unlike the plain
// search it sets no condition on type or region, so an office under CV can be found.
constexpr const char* brandSearch =
    "SELECT Agencias.DSTPAGENCI, Agencias.DSAGENCIA, Agencias.CDSUCUR, Agencias.CDAGENCIA, "
    "Agencias.CDSIGLA, "
    "Agencias.CAL1, Agencias.TELEFONO, Agencias.FAX, Agencias.CDPOSTAL, Agencias.DSMUNI, "
    "Agencias.PAGINA_WEB, "
    "Agencias.IT_AGENCIA FROM Agencias, MARCAS WHERE MARCAS.DSMARCA = ? AND MARCAS.CDAGENCIA = "
    "Agencias.CDAGENCIA "
    "AND Agencias.CDSIGLA = MARCAS.CDSIGLA AND Agencias.IT_REGVOL = 'S' ORDER BY "
    "Agencias.DSAGENCIA, "
    "Agencias.CDSUCUR";

constexpr const char* brandCatalogue = "SELECT DISTINCT DSMARCA FROM MARCAS ORDER BY DSMARCA";

constexpr const char* agencyBrands =
    "SELECT DSMARCA FROM MARCAS WHERE CDSIGLA = ? AND CDAGENCIA = ? ORDER BY DSMARCA";

struct Office {
    const char* name;
    const char* type;
    const char* sigla;
    double agency;
    double branch;
    const char* registered;
};

// The offices differ so that each condition of the plain search has something to reject: 103 is of
// type MA, 104 has another CDSIGLA and 105 is not registered. The other five pass.
std::shared_ptr<const QueryableDatabase> smallDirectory() {
    const std::vector<Office> offices = {{"Viajes García", "MI", "RUDAX", 101, 1, "S"},
                                         {"VIAJES GARCIA", "MI", "RUDAX", 101, 0, "S"},
                                         {"Garcilaso Tours", "MI", "RUDAX", 102, 0, "S"},
                                         {"Viajes Garcia Norte", "MA", "RUDAX", 103, 0, "S"},
                                         {"Viajes García Sur", "MI", "CV", 104, 0, "S"},
                                         {"García de baja", "MI", "RUDAX", 105, 0, "N"},
                                         {"Ñandú Viajes", "MI", "RUDAX", 106, 0, "S"},
                                         {"Nube Viajes", "MI", "RUDAX", 107, 0, "S"}};
    std::vector<std::vector<FieldValue>> agencyRows;
    agencyRows.reserve(offices.size());
    for (const Office& office : offices) {
        // The values must stand in the order of the columns declared below. The type decides two
        // of them, the description at the front and the code near the end; comparing with a
        // std::string compares the characters, not the pointers.
        agencyRows.push_back({T(office.type == std::string("MI") ? "Minorista" : "Mayorista"),
                              T(office.name), N(office.branch), N(office.agency), T(office.sigla),
                              T("Calle Mayor 1"), T("924 000 000"), Null, T("06800"), T("Mérida"),
                              Null, T("NO"), T(office.type), T(office.registered)});
    }
    DecodedDatabase database;
    addTable(database, "Agencias",
             {{"DSTPAGENCI", ColumnType::Text},
              {"DSAGENCIA", ColumnType::Text},
              {"CDSUCUR", ColumnType::Number},
              {"CDAGENCIA", ColumnType::Number},
              {"CDSIGLA", ColumnType::Text},
              {"CAL1", ColumnType::Text},
              {"TELEFONO", ColumnType::Text},
              {"FAX", ColumnType::Text},
              {"CDPOSTAL", ColumnType::Text},
              {"DSMUNI", ColumnType::Text},
              {"PAGINA_WEB", ColumnType::Text},
              {"IT_AGENCIA", ColumnType::Text},
              {"TPAGENCIA", ColumnType::Text},
              {"IT_REGVOL", ColumnType::Text}},
             agencyRows);
    // Holds the awkward cases: a brand in two letter cases, one with both kinds of quotes, one
    // beginning with Ñ, one that is null, and one sold by the unregistered agency 105.
    addTable(database, "MARCAS",
             {{"DSMARCA", ColumnType::Text},
              {"CDSIGLA", ColumnType::Text},
              {"CDAGENCIA", ColumnType::Number}},
             {{T("Iberia"), T("RUDAX"), N(101)},
              {T("Air Nostrum"), T("RUDAX"), N(101)},
              {T("O'Hara \"Tours\""), T("RUDAX"), N(102)},
              {T("IBERIA"), T("CV"), N(104)},
              {T("Ñ Cruceros"), T("RUDAX"), N(106)},
              {Null, T("RUDAX"), N(107)},
              {T("Iberia"), T("RUDAX"), N(105)}});
    return queryable(std::move(database));
}

TEST(DirectoryQueriesTest, PlainSearchListsRegisteredRetailOfficesOfTheRegion) {
    const auto database = smallDirectory();
    // The pattern has odd capitals and no accent, yet finds both spellings. Five offices contain
    // the word; 103, 104 and 105 fall to the fixed conditions, and Garcilaso does not match.
    const auto result = runQuery(database, plainSearch, {T("*garcIa*")});
    EXPECT_EQ(result->columnNames(),
              (Texts{"DSTPAGENCI", "DSAGENCIA", "CDSUCUR", "CDAGENCIA", "CDSIGLA", "CAL1",
                     "TELEFONO", "FAX", "CDPOSTAL", "DSMUNI", "PAGINA_WEB", "IT_AGENCIA"}));
    // Unaccented before accented, whatever the letter case.
    EXPECT_EQ(columnTexts(*result, 1), (Texts{"VIAJES GARCIA", "Viajes García"}));
    // The branch numbers tell the two rows apart: branch 0 is the unaccented one, listed first
    // although it was added second.
    EXPECT_EQ(columnTexts(*result, 2), (Texts{"0", "1"}));
    EXPECT_EQ(columnTexts(*result, result->columnIndex("FAX")), (Texts{"<null>", "<null>"}));
    // Two wildcards with nothing between them match any name, which leaves the five offices that
    // meet the fixed conditions.
    EXPECT_EQ(runQuery(database, plainSearch, {T("**")})->rowCount(), 5u);
    EXPECT_EQ(run(database, plainSearch, {T("*o'hara*")}), Texts{});
}

TEST(DirectoryQueriesTest, BrandSearchListsTheOfficesThatSellTheBrand) {
    const auto database = smallDirectory();
    // Agency 101 appears twice because both its offices join to the one brand row. 104 is found
    // through "IBERIA", as equality ignores case, and 105 sells the brand but is not registered.
    const auto result = runQuery(database, brandSearch, {T("Iberia")});
    EXPECT_EQ(columnTexts(*result, result->columnIndex("DSAGENCIA")),
              (Texts{"VIAJES GARCIA", "Viajes García", "Viajes García Sur"}));
    EXPECT_EQ(columnTexts(*result, result->columnIndex("CDSUCUR")), (Texts{"0", "1", "0"}));
    // The quotes need no escaping in a parameter. The text compared is the first column, the
    // type's description.
    EXPECT_EQ(run(database, brandSearch, {T("O'Hara \"Tours\"")}), (Texts{"Minorista"}));
}

TEST(DirectoryQueriesTest, BrandCatalogueListsEachBrandOnce) {
    // Seven rows give five values: the three spellings of Iberia count as one and null is a value
    // of its own, sorted first. Ñ comes after N and before O, not after Z.
    EXPECT_EQ(run(smallDirectory(), brandCatalogue),
              (Texts{"<null>", "Air Nostrum", "Iberia", "Ñ Cruceros", "O'Hara \"Tours\""}));
}

TEST(DirectoryQueriesTest, AgencyBrandsTakeTheAgencyNumberAsANumber) {
    const auto database = smallDirectory();
    EXPECT_EQ(run(database, agencyBrands, {T("RUDAX"), N(101)}), (Texts{"Air Nostrum", "Iberia"}));
    // A text that reads as a number is compared as that number, so it finds the same brands; one
    // that does not, as in the last check, matches nothing and raises no error.
    EXPECT_EQ(run(database, agencyBrands, {T("RUDAX"), T("101")}),
              (Texts{"Air Nostrum", "Iberia"}));
    // A null brand is still a row, unlike the unknown agency 999, which gives none.
    EXPECT_EQ(run(database, agencyBrands, {T("RUDAX"), N(107)}), (Texts{"<null>"}));
    EXPECT_EQ(run(database, agencyBrands, {T("RUDAX"), N(999)}), Texts{});
    EXPECT_EQ(run(database, agencyBrands, {T("RUDAX"), T("ciento uno")}), Texts{});
}

TEST(DirectoryQueriesTest, PathologicalSearchTextCompletes) {
    // The names have no "b", so the pattern fails on all fifty. A matcher that went back to try
    // every placing of the eight "a"s among 2000 letters would practically never finish, so
    // reaching the comparison is the real check.
    std::vector<std::vector<FieldValue>> rows(50, {T(std::string(2000, 'a'))});
    const auto database = singleTable({{"DSAGENCIA", ColumnType::Text}}, rows);
    EXPECT_EQ(
        run(database, "SELECT DSAGENCIA FROM T WHERE DSAGENCIA Like ?", {T("*a*a*a*a*a*a*a*a*b*")}),
        Texts{});
}

}  // namespace
}  // namespace orvanta
