// A made-up directory as large as a big region's: offices with Spanish names, a few
// accents, the usual mix of types and regions, and a handful of brands per agency.
#pragma once

#include <cstddef>
#include <memory>

#include "data/Table.h"

namespace orvanta::bench {

inline constexpr const char* plainSearch =
    "SELECT DSTPAGENCI, DSAGENCIA, CDSUCUR, CDAGENCIA, CDSIGLA, CAL1, TELEFONO, FAX, CDPOSTAL, "
    "DSMUNI, PAGINA_WEB, "
    "IT_AGENCIA FROM Agencias WHERE DSAGENCIA Like ? AND TPAGENCIA = 'MI' AND CDSIGLA = 'RUDAX' "
    "AND IT_REGVOL = 'S' "
    "ORDER BY DSAGENCIA, CDSUCUR";

inline constexpr const char* agencyBrands =
    "SELECT DSMARCA FROM MARCAS WHERE CDSIGLA = ? AND CDAGENCIA = ? ORDER BY DSMARCA";

inline constexpr const char* brandCatalogue =
    "SELECT DISTINCT DSMARCA FROM MARCAS ORDER BY DSMARCA";

// Agencias with `offices` rows and MARCAS with about three brands per agency.
std::shared_ptr<const DecodedDatabase> generateDirectory(std::size_t offices);

}  // namespace orvanta::bench
