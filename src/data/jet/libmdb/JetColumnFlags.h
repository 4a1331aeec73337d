// What libmdb 1.0.0 leaves out of a column's definition: whether Access 2010 or later
// computes the column from an expression. Such a column keeps its result in the row behind
// a header of its own, whatever its declared type (a number column is even marked
// variable), so reading it as its declared type gives wrong values.
#pragma once

#include <vector>

#include "LibMdb.h"

namespace orvanta::jet {

// The column numbers (MdbColumn::col_num) of the table's calculated columns; none before
// Access 2010. Throws JetDecodeError when the definition's pages cannot be read again.
std::vector<int> calculatedColumnNumbers(MdbHandle* mdb, const MdbTableDef& table);

}  // namespace orvanta::jet
