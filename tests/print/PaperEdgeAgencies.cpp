/*
 * Builds one fixed list of agencies, turns it into either of two inputs, result rows with a brand
 * lookup or database rows, and checks the PDF printed from them. Both conversions start from the
 * same list, so one set of expectations serves either route. The final check relies on the list's
 * order and on literal names in it, so the data and the check have to change together.
 */
#include "PaperEdgeAgencies.h"

#include <gmock/gmock.h>

#include "ReadBackEntries.h"

namespace orvanta::testing {

namespace {

std::string twoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// `start` and numbered words up to about `length` characters.
std::string longText(const std::string& start, std::size_t length,
                     const std::string& word = "Palabra") {
    std::string text = start;
    // The size counts bytes and is tested before a word is added, so the text can overshoot, and a
    // start that is already long enough comes back unchanged. In UTF-8 "MARCA LARGA DE ÑANDÚ"
    // takes 22 bytes; seven words bring it to 92, still under 96, so an eighth makes it 102 bytes,
    // which is exactly 100 characters.
    for (int number = 1; text.size() < length; ++number) {
        text += " " + word + twoDigits(number);
    }
    return text;
}

}  // namespace

std::vector<EdgeAgency> paperEdgeAgencies(const std::string& marker) {
    std::vector<EdgeAgency> agencies;
    for (int number = 1; number <= 10; ++number) {
        agencies.push_back({"Viajes Cortos " + marker + " " + twoDigits(number),
                            "VP",
                            number,
                            "Minorista",
                            "Plaza de España " + std::to_string(number),
                            "10001",
                            "Cáceres",
                            "927 00 00 " + twoDigits(number),
                            {}});
    }
    // Must stay eleventh: expectEveryLineOnThePaper looks it up at index 10 and spells out its
    // code, type and first brand.
    EdgeAgency many{"Viajes Muchas Marcas " + marker,
                    "VP",
                    11,
                    "Minorista",
                    "Calle Ancha 3",
                    "06001",
                    "Badajoz",
                    "924 00 00 11",
                    {}};
    for (int brand = 1; brand <= 40; ++brand) {
        many.brands.push_back("Marca " + twoDigits(brand) + " de Muchas");
    }
    agencies.push_back(many);
    agencies.push_back({longText("Viajes Nombre Largo " + marker, 200),
                        "VPLA",
                        12345,
                        "Mayorista/Minorista",
                        longText("Avenida de la Constitución", 200),
                        "10600",
                        "Plasencia",
                        "927 00 00 12",
                        // The brands table holds 100 characters: capitals make them wider than the
                        // line. In the order of the brands query.
                        {longText("MARCA LARGA DE ÑANDÚ", 96, "PALABRA"), "Ñandú Tours"}});
    return agencies;
}

// Appends to what is already there, so a second call with the same agencies would double their
// rows and brands.
void addToResults(const std::vector<EdgeAgency>& agencies, ResultRows& results,
                  BrandsEngine& engine) {
    for (const EdgeAgency& agency : agencies) {
        results.rows.push_back(agencyRow(
            agency.name, agency.prefix + " " + std::to_string(agency.number), agency.address,
            agency.postalCode + " " + agency.town, agency.telephone, "", agency.type, "0"));
        // The key holds the same prefix and number that the row joins in its code: {"VP", 11} for
        // "VP 11".
        auto& brands = engine.brands[{agency.prefix, agency.number}];
        for (const std::string& brand : agency.brands) {
            brands.push_back(FieldValue::text(brand));
        }
    }
}

std::vector<AgencyRow> agencyRowsOf(const std::vector<EdgeAgency>& agencies) {
    std::vector<AgencyRow> rows;
    for (const EdgeAgency& agency : agencies) {
        AgencyRow& row = rows.emplace_back();
        row.DSAGENCIA = agency.name;
        row.CDSIGLA = agency.prefix;
        row.CDAGENCIA = agency.number;
        row.CDSUCUR = 0;
        // Any type other than "Minorista" becomes "MM"; in this list that is only
        // "Mayorista/Minorista".
        row.TPAGENCIA = agency.type == "Minorista" ? "MI" : "MM";
        row.DSTPAGENCI = agency.type;
        row.CAL1 = agency.address;
        row.CDPOSTAL = agency.postalCode;
        row.DSMUNI = agency.town;
        row.TELEFONO = agency.telephone;
        row.IT_AGENCIA = "NO";
    }
    return rows;
}

// An agency without brands adds no row; the others keep their brand order.
std::vector<BrandRow> brandRowsOf(const std::vector<EdgeAgency>& agencies) {
    std::vector<BrandRow> rows;
    for (const EdgeAgency& agency : agencies) {
        for (const std::string& brand : agency.brands) {
            rows.push_back({brand, agency.prefix, agency.number});
        }
    }
    return rows;
}

void expectEveryLineOnThePaper(const std::filesystem::path& pdf,
                               const std::vector<EdgeAgency>& agencies) {
    std::vector<ExpectedEntry> entries;
    entries.reserve(agencies.size());
    for (const EdgeAgency& agency : agencies) {
        entries.push_back({agency.name + " (" + agency.prefix + " " +
                               std::to_string(agency.number) + ") " + agency.type,
                           agency.brands});
    }
    expectEntriesReadBack(pdf, entries);
    const std::string text = flowingText(pdf);
    EXPECT_THAT(text, ::testing::HasSubstr("Marcas: Marca 01 de Muchas"));
    // The title followed by the continuation mark and a brand shows that the entry really crossed
    // a page. A list of fewer than eleven agencies makes at() throw.
    EXPECT_THAT(text, ::testing::HasSubstr(agencies.at(10).name +
                                           " (VP 11) Minorista (continuación) Marca"));
}

}  // namespace orvanta::testing
