// A print surface that writes each document as a PDF file, for checking what the printer
// surface draws and for measuring it, without a printer.
#pragma once

#include <QString>
#include <memory>

#include "PaintedSurface.h"

namespace orvanta {

// Every document ended replaces the file at `path`. It counts as one installed printer.
std::unique_ptr<PaintedSurface> makePdfSurface(const QString& path,
                                               PageSetup setup = a4PageSetup());

}  // namespace orvanta
