// What the print routines read and write of the main window.
#pragma once

#include "DatabaseHandles.h"
#include "MessageBoxes.h"
#include "PrintSurface.h"
#include "ResultColumns.h"
#include "SearchSummary.h"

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
