// The workloads measured, each written once for both engines: the window's own queries
// and parameters, and the same in SQLite's terms (LIKE with % wildcards, numbered
// placeholders, which its command-line tool binds by name).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "search/SearchQuery.h"

namespace orvanta::bench {

// What the user types in the search box, and the brand chosen in the brand selector.
inline constexpr const char* searchedText = "brisa";
inline constexpr const char* searchedBrand = "Sol y Playa";
// An agency that sells brands in every generated directory.
inline constexpr const char* lookedUpSigla = "RUDAX";
inline constexpr double lookedUpAgency = 2;

// searchedText with the case of its letters changed as the bits of `variant` say. Both
// engines find the same rows for every variant, but a database keeps the rows of only its
// last few queries by their exact parameters: cycling through kTextVariants of them makes
// every run of a search select its rows afresh, as a newly typed text does.
std::string searchedTextVariant(unsigned variant);
inline constexpr unsigned kTextVariants = 16;

// SELECT ... FROM Agencias WHERE DSAGENCIA Like '*brisa*' AND TPAGENCIA = 'MI' AND
// CDSIGLA = 'RUDAX' AND IT_REGVOL = 'S' ORDER BY DSAGENCIA, CDSUCUR
Query plainSearch(unsigned variant = 0);
// SELECT DSMARCA FROM MARCAS WHERE CDSIGLA = 'RUDAX' AND CDAGENCIA = 2 ORDER BY DSMARCA
Query agencyBrands();
// The agencies that sell searchedBrand, as the window asks for them.
Query brandSearch();
// The window's search for `text` in the names of agencies of every region.
Query windowSearch(const std::string& text);
// The load handling's queries: five searches for every agency, then the brand catalogue.
std::vector<Query> startUpQueries();

// `query` with LIKE for Like, ?1, ?2... for each ?, and % for the * of its patterns.
Query inSqliteTerms(const Query& query);

// The sqlite3 command line that runs `queries` (in our terms) against `file`, each distinct
// query once.
std::vector<std::string> sqliteCommand(const std::filesystem::path& file,
                                       const std::vector<Query>& queries);
// The orvanta-query command line that runs `query`.
std::vector<std::string> orvantaQueryCommand(const std::filesystem::path& tool,
                                             const std::filesystem::path& file, const Query& query);

}  // namespace orvanta::bench
