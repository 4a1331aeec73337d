#include "PageHeader.h"

#include <string>

#include "LayoutUnits.h"
#include "PrintFailure.h"
#include "search/NumberText.h"

namespace orvanta {

namespace {

// The page number right-aligned on 19 cm by its width at the size the description uses;
// it is printed one size smaller, so its right end falls a little short of the margin.
void printPageNumber(PrintSurface& surface) {
    const std::string text = "Página: " + numberWithLeadingBlank(surface.pageNumber());
    const float width = surface.textWidth(text);
    surface.setCurrentX(layoutRight - width);
    surface.setCurrentY(twipsAt(1));
    surface.setFontSize(9);
    surface.printLine(text);
}

void printHeader(PrintSurface& surface, const SearchSummary& summary) {
    surface.setScaleLeft(-pageInset);
    surface.setScaleTop(-pageInset);

    surface.setCurrentX(0);
    surface.setCurrentY(0);
    surface.setFontName("Arial");
    surface.setFontSize(18);
    surface.setFontBold(true);
    surface.printLine("Orvanta");

    surface.setFontBold(false);
    surface.setCurrentX(twipsAt(8.4));
    surface.setCurrentY(twipsAt(0.3));
    surface.setFontSize(9);
    surface.printLine("Dirección General de Turismo - Comunidad de Valdoria");

    surface.setDrawWidth(10);
    surface.drawLine(0, twipsAt(0.8), layoutRight, twipsAt(0.8));
    surface.drawLine(0, twipsAt(2.3), layoutRight, twipsAt(2.3));

    surface.setFontSize(10);
    surface.setCurrentX(0);
    surface.setCurrentY(twipsAt(1));
    surface.printLine("Relación de Agencias según:");
    surface.printLine("- " + summary.criterionLine);
    surface.printLine("- " + summary.typesLine);

    printPageNumber(surface);

    surface.setCurrentX(0);
    surface.setCurrentY(entriesTop);
    surface.setFontSize(9);
}

}  // namespace

void CabeceraImpresion(PrintContext& context) {
    printReportingFailure(context, headerFailureText,
                          [&] { printHeader(context.surface, context.summary); });
}

}  // namespace orvanta
