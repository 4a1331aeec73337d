#include "PrintCommands.h"

#include <cmath>
#include <string>

#include "AgencyEntry.h"
#include "PageHeader.h"
#include "PrintFailure.h"
#include "search/NumberText.h"

namespace orvanta {

namespace {

// About 13.5 entries fill a page.
double pageEstimate(std::size_t rows) {
    return std::floor(static_cast<double>(rows) / 13.5) + 1;
}

bool confirmLongList(MessageBoxes& boxes, double pages) {
    const std::string text = "¡Atención se van a imprimir, aproximadamente, " +
                             numberWithLeadingBlank(static_cast<std::int64_t>(pages)) +
                             " páginas!\r¿Desea imprimirlas?";
    return boxes.show("Imprimir listados", text, MessageButtons::OkCancel, MessageIcon::Question) ==
           MessageAnswer::Ok;
}

// Ends the document whatever came before, and says "Lista Impresa" only when nothing
// failed: a failure already shown is the whole report, so a failing end after it adds none.
void finishDocument(PrintContext& context) {
    const bool failedBefore = context.printAborted;
    try {
        context.surface.endDocument();
    } catch (const PrintError&) {
        if (!failedBefore) {
            reportPrintFailure(context, entryFailureText);
        }
        context.printAborted = true;
    }
    if (!context.printAborted) {
        context.boxes.show("Imprimir Listados", "Lista Impresa", MessageButtons::Ok,
                           MessageIcon::Information);
    }
}

}  // namespace

void printList(PrintContext& context) {
    const double pages = pageEstimate(context.results.rowCount());
    if (pages > 4 && !confirmLongList(context.boxes, pages)) {
        return;
    }
    context.printAborted = false;
    CabeceraImpresion(context);
    const std::size_t rows = context.results.rowCount();
    for (std::size_t row = 0; row < rows; ++row) {
        ImprimeFicha(context, static_cast<int>(row));
        if (context.printAborted) {
            break;
        }
    }
    finishDocument(context);
}

void printSelected(PrintContext& context, int selectedIndex) {
    context.summary.criterionLine = "IMPRESIÓN DE AGENCIA SELECCIONADA";
    context.summary.typesLine =
        selectedIndex < 0 ? std::string()
                          : context.results.entry(1, static_cast<std::size_t>(selectedIndex));
    // Cleared so that the closing message reports on this document only; the entry is
    // attempted even after a failing header.
    context.printAborted = false;
    CabeceraImpresion(context);
    ImprimeFicha(context, selectedIndex);
    finishDocument(context);
}

}  // namespace orvanta
