// The header at the top of every printed page: title block, two rules, the two lines of
// the search summary and the page number.
#pragma once

#include "PrintContext.h"

namespace orvanta {

// The window's own name for it, without the accent that identifiers cannot carry.
// Sets the page origin 1 cm inside the printable area, prints the header and leaves the
// surface at (0, 2.5 cm) in Arial 9 regular for the first entry. A failing step ends the
// header there: the user is told, printAborted becomes true, and nothing is thrown.
void CabeceraImpresion(PrintContext& context);

}  // namespace orvanta
