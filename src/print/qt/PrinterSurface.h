// The default CUPS printer as a print surface, without a dialog. Each document is drawn
// into a private temporary PDF and handed to the printer when it ends, so every failure
// the printer can report reaches the caller: none installed, the queue gone, stopped or
// refusing jobs, a job not accepted, a drawing that cannot be made.
#pragma once

#include <memory>

#include "PaintedSurface.h"

namespace orvanta {

// Needs a QGuiApplication for its fonts.
std::unique_ptr<PaintedSurface> makePrinterSurface();

}  // namespace orvanta
