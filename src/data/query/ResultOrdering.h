// DISTINCT and ORDER BY over a query's selected rows.
#pragma once

#include "BoundQuery.h"
#include "RowList.h"

namespace orvanta {

// Keeps, of each group of rows equal on every selected column (texts compared folded, a
// null equal to a null), the row that comes first in the current order.
void keepDistinctRows(RowList& rows, const BoundQuery& query);

// Sorts by the query's ORDER BY keys through the columns' sort ranks; rows that tie on
// every key keep their current order.
void sortRows(RowList& rows, const BoundQuery& query);

}  // namespace orvanta
