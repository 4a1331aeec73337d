/*
 * Holds the column lists of the two tables, each built once and handed out by reference. CDSIGLA
 * and CDAGENCIA appear in both with the same type and length.
 */
#include "DirectorySchema.h"

namespace orvanta::demo {

using jet::WriterType;

const std::vector<jet::WriterColumn>& agenciasColumns() {
    // A function-local static is built on the first call, even with several threads calling, and
    // the reference stays valid until the program ends. Only Text columns give a length here.
    static const std::vector<jet::WriterColumn> columns{
        {"DSAGENCIA", WriterType::Text, 255},  {"CDSIGLA", WriterType::Text, 10},
        {"CDAGENCIA", WriterType::Long},       {"CDSUCUR", WriterType::Long},
        {"FECHA_ALTA", WriterType::DateTime},  {"TPAGENCIA", WriterType::Text, 2},
        {"DSTPAGENCI", WriterType::Text, 50},  {"CAL1", WriterType::Text, 255},
        {"CDPOSTAL", WriterType::Text, 10},    {"DSMUNI", WriterType::Text, 100},
        {"TELEFONO", WriterType::Text, 100},   {"FAX", WriterType::Text, 50},
        {"PAGINA_WEB", WriterType::Text, 255}, {"IT_AGENCIA", WriterType::Text, 2},
        {"IT_REGVOL", WriterType::Text, 1}};
    return columns;
}

const std::vector<jet::WriterColumn>& marcasColumns() {
    static const std::vector<jet::WriterColumn> columns{{"DSMARCA", WriterType::Text, 100},
                                                        {"CDSIGLA", WriterType::Text, 10},
                                                        {"CDAGENCIA", WriterType::Long}};
    return columns;
}

}  // namespace orvanta::demo
