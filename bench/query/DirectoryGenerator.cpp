/*
 * Builds the whole directory in memory, one ColumnBuilder per column of Agencias, filled office by
 * office in a single loop. The brand rows gather beside them and become MARCAS once Agencias is
 * complete. All the random choices come from one generator with a fixed seed, so a build gives the
 * same directory for the same number of offices on every run. Adding, dropping or moving a draw
 * changes all the data drawn after it.
 */
#include "DirectoryGenerator.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/ColumnBuilder.h"

namespace orvanta::bench {
namespace {

// García is the only word that the query benchmark's *garc* can match: without it that search
// would find nothing.
constexpr std::array<std::string_view, 24> nameWords = {
    "Viajes",   "Tours", "García",  "Sol",    "Mar",     "Azul",    "Ñandú", "Peña",
    "Castilla", "Norte", "Sur",     "Iberia", "Mérida",  "Cáceres", "Plaza", "Mundo",
    "Costa",    "Río",   "Montaña", "Vuelo",  "Express", "Ocio",    "Ruta",  "Estrella"};
constexpr std::array<std::string_view, 12> brands = {
    "Iberia", "Air Europa", "Renfe",      "Alsa",  "Pullmantur", "Meliá",
    "NH",     "Halcón",     "Travelplan", "Catai", "Soltour",    "Politours"};
constexpr std::array<std::string_view, 3> types = {"MI", "MA", "MM"};

// The loop in generateDirectory must append exactly one value or null per office to each of these,
// or the columns would end with different lengths.
constexpr std::array<const char*, 14> agencyColumns = {
    "DSTPAGENCI", "DSAGENCIA", "CDSUCUR", "CDAGENCIA",  "CDSIGLA",    "CAL1",      "TELEFONO",
    "FAX",        "CDPOSTAL",  "DSMUNI",  "PAGINA_WEB", "IT_AGENCIA", "TPAGENCIA", "IT_REGVOL"};

// sigla and agency together are the key by which agencyBrands looks a brand up. brand may be a
// view because it points into the constant brands array.
struct BrandRow {
    std::string_view brand;
    std::string sigla;
    double agency;
};

// Added last: a new table moves the tables before it.
void addBrands(DecodedDatabase& database, const std::vector<BrandRow>& rows) {
    ColumnBuilder brand("DSMARCA", ColumnType::Text);
    ColumnBuilder sigla("CDSIGLA", ColumnType::Text);
    ColumnBuilder agency("CDAGENCIA", ColumnType::Number);
    for (const BrandRow& row : rows) {
        brand.appendText(row.brand);
        sigla.appendText(row.sigla);
        agency.appendNumber(row.agency);
    }
    Table& marcas = database.addTable("MARCAS");
    for (ColumnBuilder* column : {&brand, &sigla, &agency}) {
        marcas.addColumn(std::move(*column).build());
    }
}

// Has to agree with the loop below: these two columns are filled with appendNumber, the others
// with appendText or appendNull.
ColumnType typeOf(std::string_view column) {
    return column == "CDSUCUR" || column == "CDAGENCIA" ? ColumnType::Number : ColumnType::Text;
}

}  // namespace

std::shared_ptr<const DecodedDatabase> generateDirectory(std::size_t offices) {
    auto database = std::make_shared<DecodedDatabase>();
    std::vector<ColumnBuilder> columns;
    columns.reserve(agencyColumns.size());
    for (const char* column : agencyColumns) {
        columns.emplace_back(column, typeOf(column));
    }
    std::vector<BrandRow> brandRows;
    // The name must be one of agencyColumns, since the result of the search is dereferenced
    // unchecked.
    const auto column = [&](std::string_view name) -> ColumnBuilder& {
        return *std::find_if(columns.begin(), columns.end(),
                             [&](const ColumnBuilder& c) { return c.name() == name; });
    };
    std::mt19937 random(7);
    double agency = 0;
    double branch = 0;
    const auto word = [&] { return std::string(nameWords[random() % nameWords.size()]); };
    for (std::size_t i = 0; i < offices; ++i) {
        // Two offices in three start an agency, as its branch 0; the others are further branches
        // of the last one. New, new, old, old, new gives agency/branch 1/0, 2/0, 2/1, 2/2, 3/0. If
        // the very first draw is not new, the directory opens with 0/1.
        const bool newAgency = random() % 3 != 0;
        agency += newAgency ? 1 : 0;
        branch = newAgency ? 0 : branch + 1;
        const std::string sigla = random() % 5 < 2 ? "RUDAX" : "CV";
        const std::string_view type = types[random() % types.size()];
        column("DSTPAGENCI")
            .appendText(type == "MI"   ? "Minorista"
                        : type == "MA" ? "Mayorista"
                                       : "Mayorista/Minorista");
        column("DSAGENCIA")
            .appendText(word() + " " + word() + " " + std::to_string(random() % 1000));
        column("CDSUCUR").appendNumber(branch);
        column("CDAGENCIA").appendNumber(agency);
        column("CDSIGLA").appendText(sigla);
        column("CAL1").appendText("Calle " + word() + ", " + std::to_string(random() % 200));
        column("TELEFONO").appendText("924 " + std::to_string(100000 + random() % 900000));
        // Both arms append one cell, which keeps FAX in step with the other columns; PAGINA_WEB
        // below does the same.
        random() % 2 ? column("FAX").appendText("924 " + std::to_string(100000 + random() % 900000))
                     : column("FAX").appendNull();
        column("CDPOSTAL").appendText(std::to_string(6000 + random() % 1000));
        column("DSMUNI").appendText(word());
        random() % 4 ? column("PAGINA_WEB").appendNull()
                     : column("PAGINA_WEB").appendText("www.agencia" + std::to_string(i) + ".es");
        column("IT_AGENCIA").appendText(random() % 10 ? "NO" : "SI");
        column("TPAGENCIA").appendText(type);
        // With this, plainSearch keeps about 1/3 (MI) x 2/5 (RUDAX) x 19/20 (S) of the offices
        // before it looks at the name: some 12,700 of 100,000.
        column("IT_REGVOL").appendText(random() % 20 ? "S" : "N");
        // Only an agency's first office adds brands, 0 to 5 of them and 2.5 on average, under that
        // office's sigla. The same brand can be drawn twice for one agency.
        for (std::size_t b = newAgency ? random() % 6 : 0; b > 0; --b) {
            brandRows.push_back({brands[random() % brands.size()], sigla, agency});
        }
    }
    Table& agencias = database->addTable("Agencias");
    for (ColumnBuilder& built : columns) {
        agencias.addColumn(std::move(built).build());
    }
    // The agencias reference must not be used past this call, which adds a table.
    addBrands(*database, brandRows);
    return database;
}

}  // namespace orvanta::bench
