// The columns of the directory's two tables as the demo file and the test fixtures write them.
#pragma once

#include <vector>

#include "jetwriter/JetWriter.h"

namespace orvanta::demo {

// DSAGENCIA, CDSIGLA, CDAGENCIA, CDSUCUR, FECHA_ALTA, TPAGENCIA, DSTPAGENCI, CAL1, CDPOSTAL,
// DSMUNI, TELEFONO, FAX, PAGINA_WEB, IT_AGENCIA, IT_REGVOL.
const std::vector<jet::WriterColumn>& agenciasColumns();

// DSMARCA, CDSIGLA, CDAGENCIA.
const std::vector<jet::WriterColumn>& marcasColumns();

}  // namespace orvanta::demo
