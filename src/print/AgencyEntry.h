// One agency of the result table as a printed entry, with its brands, and the page break
// that follows a full page.
#pragma once

#include "PrintContext.h"

namespace orvanta {

// Prints row `index` of the result columns at the current position and, once the entry ends
// below 25 cm, starts a new page under a new header. A line wider than the room wraps
// indented; a line that would run below the printable area goes on a new page, under its
// header and the entry's title marked "(continuación)". A branch number or agency code that
// cannot be read only leaves out the office suffix or the brands. A failing step (the
// printer, the database, or no such row) ends the entry there: the user is told,
// printAborted becomes true, and nothing is thrown.
void ImprimeFicha(PrintContext& context, int index);

}  // namespace orvanta
