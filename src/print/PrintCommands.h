// The two print commands of the main window: the whole result list (Command2_Click) and
// the selected agency (Command4_Click).
#pragma once

#include "PrintContext.h"

namespace orvanta {

// Prints every row of the result columns under a header that describes the last search,
// asking first when the list runs to more than four pages. "Lista Impresa" is shown only
// when the whole document printed; after a failure the user sees the failure alone.
void printList(PrintContext& context);

// Overwrites the search summary with the selected agency's own two lines (they stay until
// the next search) and prints that row alone. `selectedIndex` is List1's selected index.
void printSelected(PrintContext& context, int selectedIndex);

}  // namespace orvanta
