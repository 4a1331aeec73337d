/*
 * Turns rows with optional fields into the tables of a directory database and hands them to the
 * Jet writer. Each optional becomes a typed field value or a null, then the values are lined up
 * with the column lists from the demo schema.
 */
#include "DirectoryFixture.h"

#include "demo/DirectorySchema.h"

namespace orvanta::testing {

namespace {

FieldValue text(const std::optional<std::string>& value) {
    return value ? FieldValue::text(*value) : FieldValue::null();
}

FieldValue number(const std::optional<double>& value) {
    return value ? FieldValue::number(*value) : FieldValue::null();
}

}  // namespace

// Values carry no column names, so their order here must follow demo::agenciasColumns(); a column
// moved there has to move here too. FECHA_ALTA goes in as a plain day number: 2 stands for
// 1900-01-01.
jet::WriterTable agenciasTable(const std::vector<AgencyRow>& rows) {
    jet::WriterTable table{"Agencias", demo::agenciasColumns(), {}};
    table.rows.reserve(rows.size());
    for (const AgencyRow& r : rows) {
        table.rows.push_back({text(r.DSAGENCIA), text(r.CDSIGLA), number(r.CDAGENCIA),
                              number(r.CDSUCUR), number(r.FECHA_ALTA), text(r.TPAGENCIA),
                              text(r.DSTPAGENCI), text(r.CAL1), text(r.CDPOSTAL), text(r.DSMUNI),
                              text(r.TELEFONO), text(r.FAX), text(r.PAGINA_WEB), text(r.IT_AGENCIA),
                              text(r.IT_REGVOL)});
    }
    return table;
}

// The same rule of position holds against demo::marcasColumns().
jet::WriterTable marcasTable(const std::vector<BrandRow>& rows) {
    jet::WriterTable table{"MARCAS", demo::marcasColumns(), {}};
    table.rows.reserve(rows.size());
    for (const BrandRow& r : rows) {
        table.rows.push_back({text(r.DSMARCA), text(r.CDSIGLA), number(r.CDAGENCIA)});
    }
    return table;
}

void writeDirectoryDatabase(const std::filesystem::path& file,
                            const std::vector<AgencyRow>& agencies,
                            const std::vector<BrandRow>& brands) {
    jet::writeJet4File(file.string(), {agenciasTable(agencies), marcasTable(brands)});
}

}  // namespace orvanta::testing
