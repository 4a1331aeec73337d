// How a print routine tells the user that the printer failed it.
#pragma once

#include <stdexcept>

#include "PrintContext.h"

namespace orvanta {

inline constexpr const char* printFailureTitle = "Error de Impresión";
// What the header says when it cannot be printed.
inline constexpr const char* headerFailureText =
    "¡Se produjo un error al imprimir!. Compruebe la impresora.";
// What an entry, or the end of a document, says when it cannot be printed.
inline constexpr const char* entryFailureText = "Imposible Imprimir. Compruebe la impresora.";

// Shows `text` in the print error box and marks the print as failed.
void reportPrintFailure(PrintContext& context, const char* text);

// Runs `steps`; the first that fails (the printer, the database, or a row that cannot be
// read as printing needs) ends them, and the user is told `failureText`.
template <typename Steps>
void printReportingFailure(PrintContext& context, const char* failureText, Steps steps) {
    try {
        steps();
    } catch (const std::runtime_error&) {
        reportPrintFailure(context, failureText);
    }
}

}  // namespace orvanta
