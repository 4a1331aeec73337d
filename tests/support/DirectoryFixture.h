// Directory rows for tests, written as a real Agencias.mdb by our Jet writer. Every field may
// be left unset, which stores a null.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "jetwriter/JetWriter.h"

namespace orvanta::testing {

// Every member has an initializer, so rows can name only the fields a test cares about,
// `{.DSAGENCIA = "Viajes Almendro", .CDAGENCIA = 12}`, without compiler warnings.
struct AgencyRow {
    std::optional<std::string> DSAGENCIA{}, CDSIGLA{};
    std::optional<double> CDAGENCIA{}, CDSUCUR{};
    std::optional<double> FECHA_ALTA{};  // days since 1899-12-30
    std::optional<std::string> TPAGENCIA{}, DSTPAGENCI{}, CAL1{}, CDPOSTAL{}, DSMUNI{}, TELEFONO{},
        FAX{}, PAGINA_WEB{}, IT_AGENCIA{};
    std::optional<std::string> IT_REGVOL = "S";  // listed by searches unless a test says otherwise
};

struct BrandRow {
    std::optional<std::string> DSMARCA{}, CDSIGLA{};
    std::optional<double> CDAGENCIA{};
};

jet::WriterTable agenciasTable(const std::vector<AgencyRow>& rows);
jet::WriterTable marcasTable(const std::vector<BrandRow>& rows);

// Writes a directory database with both tables (MARCAS possibly empty) to `file`.
void writeDirectoryDatabase(const std::filesystem::path& file,
                            const std::vector<AgencyRow>& agencies,
                            const std::vector<BrandRow>& brands = {});

}  // namespace orvanta::testing
