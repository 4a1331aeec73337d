/*
 * Fills two related tables with invented data: one row per agency office, and one row per brand an
 * agency sells. Options are checked first, then DemoBuilder makes one agency at a time, writes its
 * offices and adds its brands, until the requested number of office rows is reached. Brand rows
 * refer to their agency through the region's sigla and the agency number. The random values come
 * from one shared generator, so adding, removing or moving a draw changes the values drawn after
 * it.
 */
#include "DemoDirectory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

#include "DemoRandom.h"
#include "DirectorySchema.h"

namespace orvanta::demo {

namespace {

// The postal prefix has three digits; officeRow appends two more to make a five-digit code, such
// as \"530\" and 47 giving \"53047\".
struct Town {
    const char* name;
    const char* postalPrefix;
};

// The phone prefix may have two or three digits, since phoneNumber fills up whatever is missing to
// nine.
struct Region {
    const char* sigla;
    const char* phonePrefix;
    std::span<const Town> towns;
};

struct NamePart {
    const char* text;
    const char* slug;  // for the web address
};

struct AgencyType {
    const char* code;
    const char* description;
};

constexpr Town kValdoriaTowns[] = {{"Valdoria", "530"},
                                   {"Castroalto", "531"},
                                   {"San Ciprián de Valdoria", "531"},
                                   {"Peñaflor", "532"},
                                   {"Villaverde del Río", "532"},
                                   {"La Almunia", "533"},
                                   {"Robledo de la Sierra", "533"},
                                   {"Santa Eulalia", "534"},
                                   {"Torrenueva", "534"},
                                   {"Las Viñas", "535"},
                                   {"Aldeanueva del Pinar", "535"},
                                   {"Cañaveral", "536"}};
constexpr Town kMadridTowns[] = {
    {"Madrid", "280"}, {"Alcalá de Henares", "288"}, {"Getafe", "289"}};
constexpr Town kAndaluciaTowns[] = {
    {"Sevilla", "410"}, {"Málaga", "290"}, {"Córdoba", "140"}, {"Jaén", "230"}};
constexpr Town kCatalunyaTowns[] = {{"Barcelona", "080"},
                                    {"Girona", "170"},
                                    {"L'Hospitalet de Llobregat", "089"},
                                    {"Lleida", "250"}};
constexpr Town kGaliciaTowns[] = {{"A Coruña", "150"}, {"Ourense", "320"}, {"Vigo", "362"}};
constexpr Town kCastillaTowns[] = {
    {"Valladolid", "470"}, {"León", "240"}, {"Ávila", "050"}, {"Segovia", "400"}};
constexpr Town kAragonTowns[] = {{"Zaragoza", "500"}, {"Huesca", "220"}, {"Teruel", "440"}};

// The first region is Valdoria itself, whose agencies carry the sigla RUDAX.
constexpr Region kRegions[] = {{"RUDAX", "978", kValdoriaTowns},  {"CIMAD", "91", kMadridTowns},
                               {"CIAND", "954", kAndaluciaTowns}, {"CICAT", "93", kCatalunyaTowns},
                               {"CIGAL", "981", kGaliciaTowns},   {"CICYL", "983", kCastillaTowns},
                               {"CIARA", "976", kAragonTowns}};
// otherRegion relies on this being index 0, as it skips exactly the first entry of kRegions.
constexpr std::size_t kHomeRegion = 0;
constexpr double kHomeShare = 0.6;
// Applies to the second and later offices of an agency; the first stays in the agency's own
// region.
constexpr double kBranchElsewhereShare = 0.3;

constexpr NamePart kNamePrefixes[] = {{"Viajes", "viajes"},     {"Turismo", "turismo"},
                                      {"Rutas", "rutas"},       {"Agencia de Viajes", "agencia"},
                                      {"Destinos", "destinos"}, {"Ocio y Viajes", "ocioyviajes"},
                                      {"Viatges", "viatges"},   {"Tours", "tours"}};
constexpr NamePart kNameCores[] = {{"Almendro", "almendro"},
                                   {"Peñalara", "penalara"},
                                   {"O'Donnell", "odonnell"},
                                   {"del Sur", "delsur"},
                                   {"del Norte", "delnorte"},
                                   {"Azahar", "azahar"},
                                   {"Alcázar", "alcazar"},
                                   {"Mirador", "mirador"},
                                   {"Horizonte", "horizonte"},
                                   {"Cumbres", "cumbres"},
                                   {"Brisa Marina", "brisamarina"},
                                   {"El Olivar", "elolivar"},
                                   {"Trotamundos", "trotamundos"},
                                   {"Atlántida", "atlantida"},
                                   {"Camino Real", "caminoreal"},
                                   {"Ébano", "ebano"},
                                   {"Nube Azul", "nubeazul"},
                                   {"Las Marismas", "lasmarismas"},
                                   {"Guadiana", "guadiana"},
                                   {"Estrella Polar", "estrellapolar"},
                                   {"Sol Naciente", "solnaciente"},
                                   {"Begoña", "begona"},
                                   {"Íbero", "ibero"},
                                   {"Océano", "oceano"},
                                   {"Arco Iris", "arcoiris"},
                                   {"L'Albufera", "lalbufera"},
                                   {"Valdoria", "valdoria"},
                                   {"La Peña", "lapena"},
                                   {"Montaña y Mar", "montanaymar"},
                                   {"Cigüeña", "ciguena"}};
// Repeated empty entries act as weights: three of the five give a name without a suffix. The
// others bring their own comma and space, as they are appended directly.
constexpr const char* kNameSuffixes[] = {"", "", "", ", S.L.", " S.A."};

constexpr const char* kStreets[] = {"Calle Mayor",           "Avenida de la Constitución",
                                    "Plaza de España",       "Calle Real",
                                    "Calle Ramón y Cajal",   "Avenida de Andalucía",
                                    "Calle San Nicolás",     "Ronda de la Muralla",
                                    "Calle Peñuelas",        "Travesía del Pozo",
                                    "Calle de O'Donnell",    "Paseo del Espolón",
                                    "Calle Núñez de Balboa", "Avenida de Valdoria",
                                    "Plaza del Ayuntamiento"};
constexpr const char* kPremises[] = {"", "", ", bajo", ", local 2", ", 1º B", ", entreplanta"};

constexpr AgencyType kAgencyTypes[] = {
    {"MI", "Minorista"}, {"MA", "Mayorista"}, {"MM", "Mayorista/Minorista"}};

constexpr const char* kBrands[] = {"Sol y Playa",
                                   "Nieves d'Aran",
                                   "L'Horitzó",
                                   "Mundo Joven",
                                   "Caribe Dorado",
                                   "Rutas Imperiales",
                                   "Crucemar",
                                   "Iberotours",
                                   "Europa a tu Alcance",
                                   "Circuitos Aldebarán",
                                   "Escapadas Rurales",
                                   "Costa Azahar",
                                   "Islas Afortunadas",
                                   "Gran Vía Tours",
                                   "Nórdica Viajes",
                                   "Oriente Exprés",
                                   "Andes y Más",
                                   "Safari Kenia",
                                   "Balnearios del Norte",
                                   "Club \"Vacaciones\"",
                                   "Ciudades con Encanto",
                                   "Peñón Travel",
                                   "O'Hara Golf",
                                   "Camino de Santiago",
                                   "Trenes Históricos",
                                   "Fiordos Azules",
                                   "Alpes Blancos",
                                   "Mediterráneo Total",
                                   "Maravillas de Egipto",
                                   "Toscana Bella",
                                   "Cruceros Neptuno",
                                   "Aventura Polar",
                                   "Parques Temáticos",
                                   "Esquí Pirineo",
                                   "Cultura Andalusí",
                                   "Lunas de Miel",
                                   "Familias Viajeras",
                                   "Senior Viajes",
                                   "Estudiantes por el Mundo",
                                   "Grandes Capitales"};

// Serves both as the number of draws per office and as the upper limit in checkOptions. That keeps
// the chance used in officeBrandCount between 0 and 1.
constexpr int kMaxBrandsPerOffice = 5;
constexpr std::size_t kMaxAgencies = 10'000'000;
// With the dates given beside them, both numbers count days from 1899-12-30 as day 0. The range is
// drawn as whole days, without a time of day.
constexpr int kFirstRegistrationDay = 31048;  // 1985-01-01
constexpr int kLastRegistrationDay = 45291;   // 2023-12-31

// Lets the fixed arrays above be passed as they are; the generator itself picks from a span. The
// result refers to the array's element and is not a copy.
template <typename T, std::size_t N>
const T& pick(DemoRandom& random, const T (&items)[N]) {
    return random.pick(std::span<const T>(items));
}

FieldValue text(std::string value) {
    return FieldValue::text(std::move(value));
}
FieldValue number(double value) {
    return FieldValue::number(value);
}

// What the offices of one agency share.
struct Agency {
    // Index into kRegions. Together with the number it identifies the agency, and both are written
    // into the office rows and the brand rows.
    std::size_t region;
    int number;
    std::string name;
    const AgencyType* type;
    FieldValue web;
};

// Holds the generator, the number counters and the two growing tables for one run. build moves the
// tables out, so a builder serves for a single call.
class DemoBuilder {
  public:
    explicit DemoBuilder(const DemoOptions& options)
        : options_(options),
          random_(options.seed),
          agencias_{"Agencias", agenciasColumns(), {}},
          marcas_{"MARCAS", marcasColumns(), {}} {
        agencias_.rows.reserve(options.agencies);
    }

    std::vector<jet::WriterTable> build() {
        // Counts office rows, not agencies: asking for 100 gives 100 offices belonging to fewer
        // agencies whenever some have branches. officeCount returns at least 1, so each pass makes
        // progress, and a request for 0 leaves both tables empty.
        while (agencias_.rows.size() < options_.agencies) {
            const Agency agency = newAgency();
            const std::size_t offices =
                std::min(officeCount(), options_.agencies - agencias_.rows.size());
            int brands = 0;
            for (std::size_t office = 0; office < offices; ++office) {
                agencias_.rows.push_back(officeRow(agency, static_cast<int>(office)));
                // The brands are summed over the offices and added once for the agency, because a
                // brand row has no office number.
                brands += officeBrandCount();
            }
            addBrands(agency, brands);
        }
        return {std::move(agencias_), std::move(marcas_)};
    }

  private:
    // With seven regions this draws from 0 to 5 and adds 1, giving indexes 1 to 6.
    std::size_t otherRegion() { return 1 + random_.below(std::size(kRegions) - 1); }

    std::size_t agencyRegion() { return random_.chance(kHomeShare) ? kHomeRegion : otherRegion(); }

    // A branch may lie outside its agency's region, and one from elsewhere inside Valdoria.
    const Region& officeRegion(const Agency& agency, int office) {
        // The first office is decided without using up a random draw, as the test for 0 comes
        // first.
        if (office == 0 || !random_.chance(kBranchElsewhereShare)) {
            return kRegions[agency.region];
        }
        // A branch away from home goes from Valdoria to one of the other regions, or from another
        // region to Valdoria. A Madrid agency can therefore have branches in Madrid and Valdoria,
        // but not in Sevilla.
        return kRegions[agency.region == kHomeRegion ? otherRegion() : kHomeRegion];
    }

    Agency newAgency() {
        const std::size_t region = agencyRegion();
        // A reference, so the increase is kept for the region's next agency. Steps of 1 to 3 leave
        // gaps but no repeats, for instance 2, 3, 6, which keeps sigla and number unique per
        // agency. Even ten million agencies reach at most 30 million, well within an int.
        int& lastNumber = lastNumbers_[region];
        lastNumber += random_.between(1, 3);
        const NamePart& prefix = pick(random_, kNamePrefixes);
        const NamePart& core = pick(random_, kNameCores);
        // Drawn even if the agency ends up without a web address, so that choice does not alter
        // how many draws are made here.
        const char* domain = random_.chance(0.7) ? ".es" : ".com";
        // The elements of a braced list are evaluated from left to right, so reordering the fields
        // of Agency would also reorder the draws.
        return {region, lastNumber,
                std::string(prefix.text) + " " + core.text + pick(random_, kNameSuffixes),
                agencyType(),
                random_.chance(0.6) ? text(std::string("www.") + prefix.slug + core.slug + domain)
                                    : FieldValue::null()};
    }

    const AgencyType* agencyType() {
        // The limits are cumulative: 1 to 65 is a retailer, 66 to 75 a wholesaler and 76 to 100
        // both.
        const int roll = random_.between(1, 100);
        return roll <= 65 ? &kAgencyTypes[0] : roll <= 75 ? &kAgencyTypes[1] : &kAgencyTypes[2];
    }

    std::size_t officeCount() {
        // Cumulative limits again: 70 in 100 have one office, 18 two, 8 three and 4 four, an
        // average of about 1.46.
        const int roll = random_.between(1, 100);
        return roll <= 70 ? 1 : roll <= 88 ? 2 : roll <= 96 ? 3 : 4;
    }

    // Binomial over the five possible brands, so the mean is the requested average.
    int officeBrandCount() {
        int count = 0;
        for (int i = 0; i < kMaxBrandsPerOffice; ++i) {
            // Despite its name, brandsPerAgency is applied per office. At 5 the chance is 1 and an
            // office counts five brands; at 0 it counts none.
            count += random_.chance(options_.brandsPerAgency / kMaxBrandsPerOffice) ? 1 : 0;
        }
        return count;
    }

    std::string phoneNumber(const Region& region) {
        // Starts from the prefix and adds digits up to nine, then groups them by three: \"91\"
        // with 4205733 appended becomes \"914 205 733\". The grouping ignores where the prefix
        // ends.
        std::string digits = region.phonePrefix;
        while (digits.size() < 9) {
            digits.push_back(static_cast<char>('0' + random_.below(10)));
        }
        return digits.substr(0, 3) + " " + digits.substr(3, 3) + " " + digits.substr(6);
    }

    FieldValue telephone(const Region& region) {
        std::string phones = phoneNumber(region);
        if (random_.chance(0.15)) {
            phones += " / " + phoneNumber(region);
        }
        return text(std::move(phones));
    }

    FieldValue fax(const Region& region) {
        // Keeps two kinds of missing number apart: 65 in 100 get a number, 10 an empty text and 25
        // a null.
        const int roll = random_.between(1, 100);
        return roll <= 65 ? text(phoneNumber(region)) : roll <= 75 ? text("") : FieldValue::null();
    }

    FieldValue contactWithheld() {
        // Mixes spellings and gaps: 2 in 100 say SI, 1 SÍ with the accent, 87 NO, and 10 are null.
        const int roll = random_.between(1, 100);
        return roll <= 2    ? text("SI")
               : roll <= 3  ? text("SÍ")
               : roll <= 90 ? text("NO")
                            : FieldValue::null();
    }

    std::vector<FieldValue> officeRow(const Agency& agency, int office) {
        // The office's region supplies the town, postal code and phone numbers, while the sigla in
        // the row comes from the agency's region. The two differ for a branch elsewhere.
        const Region& region = officeRegion(agency, office);
        const Town& town = random_.pick(region.towns);
        std::string address = std::string(pick(random_, kStreets)) + ", " +
                              std::to_string(random_.between(1, 150)) + pick(random_, kPremises);
        // Starting at 10 keeps the ending at two digits, and storing text preserves a leading
        // zero, as in \"08042\".
        std::string postal = town.postalPrefix + std::to_string(random_.between(10, 99));
        // The values carry no column names, so their order has to match agenciasColumns(); a new
        // column needs its value at the same position here.
        return {text(agency.name),
                text(kRegions[agency.region].sigla),
                number(agency.number),
                number(office),
                number(random_.between(kFirstRegistrationDay, kLastRegistrationDay)),
                text(agency.type->code),
                text(agency.type->description),
                text(std::move(address)),
                text(std::move(postal)),
                text(town.name),
                telephone(region),
                fax(region),
                agency.web,
                contactWithheld(),
                text(random_.chance(0.93) ? "S" : "N")};
    }

    // Distinct brands for the agency: a partial shuffle of the catalogue.
    void addBrands(const Agency& agency, int count) {
        std::array<std::size_t, std::size(kBrands)> order{};
        std::iota(order.begin(), order.end(), 0);
        // Four offices of five brands make at most 20, below the 40 in the catalogue. The limit
        // keeps the loop inside the array if those numbers change.
        const std::size_t chosen = std::min(static_cast<std::size_t>(count), order.size());
        for (std::size_t i = 0; i < chosen; ++i) {
            // Swaps position i with one from i to the end, so places already used are not touched
            // again. If the first draw is 7, brand 7 moves to the front and brand 0 takes its
            // place, still available for later.
            std::swap(order[i], order[i + random_.below(order.size() - i)]);
            marcas_.rows.push_back(
                {random_.chance(0.01) ? FieldValue::null() : text(kBrands[order[i]]),
                 text(kRegions[agency.region].sigla), number(agency.number)});
        }
    }

    DemoOptions options_;
    DemoRandom random_;
    // Last number given out in each region, starting from zero, so a region's first agency gets 1,
    // 2 or 3.
    std::array<int, std::size(kRegions)> lastNumbers_{};
    jet::WriterTable agencias_;
    jet::WriterTable marcas_;
};

void checkOptions(const DemoOptions& options) {
    if (options.agencies > kMaxAgencies) {
        throw std::invalid_argument("at most " + std::to_string(kMaxAgencies) + " agencies");
    }
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // as well.
    if (!(options.brandsPerAgency >= 0 && options.brandsPerAgency <= kMaxBrandsPerOffice)) {
        throw std::invalid_argument("brands per agency must lie between 0 and " +
                                    std::to_string(kMaxBrandsPerOffice));
    }
}

}  // namespace

std::vector<jet::WriterTable> buildDemoDirectory(const DemoOptions& options) {
    // Has to come before the builder, whose constructor reserves room for the requested number of
    // rows. Options out of range end in std::invalid_argument before that.
    checkOptions(options);
    return DemoBuilder(options).build();
}

}  // namespace orvanta::demo
