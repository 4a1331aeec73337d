// What the print routines read and write of the main window.
#pragma once

#include "PrintSurface.h"
#include "data/DatabaseHandles.h"
#include "data/MessageBoxes.h"
#include "search/ResultColumns.h"
#include "search/SearchSummary.h"

namespace orvanta {

struct PrintContext {
    PrintSurface& surface;
    MessageBoxes& boxes;
    const ResultColumns& results;
    SearchSummary& summary;
    DatabaseHandles& database;
    bool& printAborted;
};

}  // namespace orvanta
