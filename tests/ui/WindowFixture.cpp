/*
 * Supplies the window tests with a small sample directory, the message boxes they expect, and the
 * steps that drive the window. A test writes rows to the database first and then loads the window
 * on them; loadSample() does both and clears the recorded boxes and queries, so later checks see
 * only what the test itself caused. The helpers then act through the window's controls and read
 * the shared query log. The rows, the brands and the expected list of names depend on one another,
 * so a change to one usually means changing the others and the tests that use their positions.
 */
#include "WindowFixture.h"

#include <algorithm>

namespace orvanta::testing {

namespace {

// The complete agency: every column the panel shows is filled and the flag "NO" withholds nothing,
// so a blank caption after selecting it is an error.
AgencyRow garcia() {
    return AgencyRow{.DSAGENCIA = "Viajes García",
                     .CDSIGLA = "RUDAX",
                     .CDAGENCIA = 1001,
                     .CDSUCUR = 0,
                     .TPAGENCIA = "MI",
                     .DSTPAGENCI = "Minorista",
                     .CAL1 = "Calle Mayor, 1",
                     .CDPOSTAL = "06001",
                     .DSMUNI = "Badajoz",
                     .TELEFONO = "924 111 111",
                     .FAX = "924 111 112",
                     .PAGINA_WEB = "www.viajesgarcia.es",
                     .IT_AGENCIA = "NO"};
}

// Shares name, CDSIGLA and CDAGENCIA with garcia() and differs by office 2, so the two share
// brands and only the office number orders them. Fax, web page and flag are left out.
AgencyRow garciaBranch() {
    return AgencyRow{.DSAGENCIA = "Viajes García",
                     .CDSIGLA = "RUDAX",
                     .CDAGENCIA = 1001,
                     .CDSUCUR = 2,
                     .TPAGENCIA = "MI",
                     .DSTPAGENCI = "Minorista",
                     .CAL1 = "Plaza Alta, 3",
                     .CDPOSTAL = "10001",
                     .DSMUNI = "Cáceres",
                     .TELEFONO = "927 222 222"};
}

// Flagged "SI", so its contact details are withheld although they are all filled. Its web page is
// an empty text, not a missing value.
AgencyRow tours() {
    return AgencyRow{.DSAGENCIA = "GARCIA TOURS",
                     .CDSIGLA = "MAD",
                     .CDAGENCIA = 2002,
                     .CDSUCUR = 0,
                     .TPAGENCIA = "MA",
                     .DSTPAGENCI = "Mayorista",
                     .CAL1 = "Gran Vía, 20",
                     .CDPOSTAL = "28013",
                     .DSMUNI = "Madrid",
                     .TELEFONO = "91 333 33 33",
                     .FAX = "91 333 33 34",
                     .PAGINA_WEB = "",
                     .IT_AGENCIA = "SI"};
}

// The apostrophe in the name and the double quotes in the address would break a query that pasted
// them in as literals. The flag is the accented form, "SÍ".
AgencyRow oneill() {
    return AgencyRow{.DSAGENCIA = "O'Neill Travel",
                     .CDSIGLA = "BCN",
                     .CDAGENCIA = 3003,
                     .CDSUCUR = 0,
                     .TPAGENCIA = "MM",
                     .DSTPAGENCI = "Mayorista/Minorista",
                     .CAL1 = "Diagonal \"Nord\", 5",
                     .CDPOSTAL = "08008",
                     .DSMUNI = "Barcelona",
                     .TELEFONO = "93 444 44 44",
                     .FAX = "",
                     .PAGINA_WEB = "www.oneill.example",
                     .IT_AGENCIA = "SÍ"};
}

// Lacks CDSIGLA and DSMUNI, one half each of the code and the locality, so both captions stay
// empty. Its flag "Si" looks like a withholding one but is not.
AgencyRow rutas() {
    return AgencyRow{.DSAGENCIA = "Rutas del Sur",
                     .CDAGENCIA = 4004,
                     .CDSUCUR = 1,
                     .TPAGENCIA = "MI",
                     .DSTPAGENCI = "Minorista",
                     .CAL1 = "Avenida Sur 9",
                     .CDPOSTAL = "41001",
                     .TELEFONO = "954 555 555",
                     .IT_AGENCIA = "Si"};
}

// IT_REGVOL "N" keeps this agency out of the list. It also has a "Sol" row in sampleBrands(), so a
// brand search that ignored the flag would bring it up.
AgencyRow unlisted() {
    return AgencyRow{.DSAGENCIA = "Oculta Viajes",
                     .CDSIGLA = "RUDAX",
                     .CDAGENCIA = 5005,
                     .CDSUCUR = 0,
                     .TPAGENCIA = "MI",
                     .CAL1 = "Calle Oculta",
                     .IT_REGVOL = "N"};
}

// The percent sign is a wildcard in SQL LIKE patterns, so the name tests that it is taken
// literally. Office -1 is neither head office nor branch, and no brand row belongs to 6006.
AgencyRow aventura() {
    return AgencyRow{.DSAGENCIA = "Aventura 100%",
                     .CDSIGLA = "RUDAX",
                     .CDAGENCIA = 6006,
                     .CDSUCUR = -1,
                     .TPAGENCIA = "MA",
                     .DSTPAGENCI = "Mayorista",
                     .CDPOSTAL = "06006",
                     .DSMUNI = "Mérida",
                     .TELEFONO = "924 666 666"};
}

// Has no DSAGENCIA and is missing from allSampleNames(), yet a search that matches its address
// lists it as an empty line.
AgencyRow nameless() {
    return AgencyRow{.CDSIGLA = "RUDAX",
                     .CDAGENCIA = 7007,
                     .CDSUCUR = 0,
                     .TPAGENCIA = "MI",
                     .CAL1 = "Camino Sin Nombre",
                     .DSMUNI = "Zafra"};
}

}  // namespace

std::vector<AgencyRow> sampleAgencies() {
    // Physical order differs from list order, so the list order is the query's.
    return {garciaBranch(), tours(),  unlisted(), garcia(),
            nameless(),     oneill(), rutas(),    aventura()};
}

// Code 1001 has three brands, 2002 one and 3003 two, which covers lists with and without a count
// item. The row without a brand name belongs to 9999, a number no sample agency has, so it can
// matter to the brand selector but not to any panel.
std::vector<BrandRow> sampleBrands() {
    return {{"Sol", "RUDAX", 1001},      {"Mar's \"Azul\"", "RUDAX", 1001},
            {"Nieve", "RUDAX", 1001},    {"Sol", "MAD", 2002},
            {"Sol", "BCN", 3003},        {"Nieve", "BCN", 3003},
            {std::nullopt, "MAD", 9999}, {"Sol", "RUDAX", 5005}};
}

// Tests select by position in this order, such as row 4 for the head office of "Viajes García".
// The unlisted and the nameless agency are left out.
std::vector<std::string> allSampleNames() {
    return {"Aventura 100%", "GARCIA TOURS",  "O'Neill Travel",
            "Rutas del Sur", "Viajes García", "Viajes García"};
}

// The two lines are parted by a lone \r, unlike the \r\n of openFailureMessage(), and a comparison
// tells them apart.
RecordedMessage noMatchMessage() {
    return {"Búsqueda", "No hay coincidencias\rCombruebe el Filtrado por tipos de agencias",
            MessageButtons::Ok, MessageIcon::None};
}

RecordedMessage openFailureMessage(const std::string& engineText) {
    return {
        "Orvanta",
        "No puede abrir la Base de Datos Agencias.mdb\r\n\r\nMensaje de sistema:\r\n" + engineText,
        MessageButtons::Ok, MessageIcon::None};
}

// Only writes the file; a window sees the rows once Form_Load runs after it.
void WindowTest::writeDirectory(const std::vector<AgencyRow>& agencies,
                                const std::vector<BrandRow>& brands) {
    directory.writeDirectory(agencies, brands);
}

void WindowTest::loadSample() {
    writeDirectory(sampleAgencies(), sampleBrands());
    window.Form_Load();
    // Both records are emptied after the load, not before, so that its own boxes and queries are
    // gone and a test can take engine.queries[0] as its first.
    boxes.takeMessages();
    engine.queries.clear();
}

std::size_t WindowTest::searchesDuring(const std::function<void()>& action) {
    return searchParametersDuring(action).size();
}

// Clearing the log first limits the result to what the action runs, and discards earlier entries
// for good. Brand reads and other queries stay in the log but are left out by searches().
std::vector<std::vector<FieldValue>> WindowTest::searchParametersDuring(
    const std::function<void()>& action) {
    engine.queries.clear();
    action();
    std::vector<std::vector<FieldValue>> parameters;
    for (const LoggedQuery& search : engine.searches()) {
        parameters.push_back(search.parameters);
    }
    return parameters;
}

void WindowTest::selectAgency(const std::string& name) {
    const auto& names = c.List1.items();
    const auto found = std::find(names.begin(), names.end(), name);
    // A failed ASSERT leaves only this method; the calling test goes on with its former selection.
    ASSERT_NE(found, names.end()) << name << " is not listed";
    c.List1.select(static_cast<int>(found - names.begin()));
}

}  // namespace orvanta::testing
