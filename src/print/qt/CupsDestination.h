// The default CUPS destination as the printer surface needs it: whether it can take a
// job now, its paper and resolution, and handing it a finished file.
#pragma once

#include <string>

#include "PaintedSurface.h"

namespace orvanta {

// The printers the CUPS server reports; 0 when there is none or no server answers.
int installedPrinterCount();

struct DefaultPrinter {
    std::string name;
    PageSetup setup;
};

// The default destination, when it exists and takes jobs; raises PrintError otherwise.
DefaultPrinter usableDefaultPrinter();

// Prints `file` on the destination `name` as a job titled `title`, once it is checked to
// exist still and to take jobs; raises PrintError when the job is not accepted.
void submitPrintFile(const std::string& name, const std::string& file, const std::string& title);

}  // namespace orvanta
