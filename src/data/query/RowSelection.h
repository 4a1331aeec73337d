// Finds the rows that satisfy a query's conditions. One table: its filter alone. Two
// tables: the side with fewer candidate rows drives, and each of its rows probes the other
// side's equality index with the join key, so a join costs the rows it touches, not the
// product of the tables.
#pragma once

#include "BoundQuery.h"
#include "RowList.h"

namespace orvanta {

// The rows in table order (for two tables: by the first table's row, then the second's).
// Throws EngineError when a join would combine an unreasonable number of rows.
RowList selectRows(const BoundQuery& query);

}  // namespace orvanta
