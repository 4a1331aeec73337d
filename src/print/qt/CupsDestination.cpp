/*
 * Asks CUPS about printers and hands it finished files. Both the settings query and the submission
 * first look the printer up and refuse one that is missing, stopped or not accepting jobs. Paper
 * and resolution then come from the printer's defaults, with fallbacks when it reports none,
 * whereas a failed lookup or submission is thrown as a PrintError carrying the CUPS error text.
 */
#include "CupsDestination.h"

#include <cups/cups.h>

#include <QPageSize>
#include <algorithm>
#include <cmath>
#include <memory>

namespace orvanta {

namespace {

// A destination from cupsGetNamedDest is freed as a list of one.
struct DestinationDeleter {
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationDeleter>;

struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestinationInfo = std::unique_ptr<cups_dinfo_t, InfoDeleter>;

constexpr int fallbackDotsPerInch = 300;

// CUPS keeps only its latest error, so call this before making another request.
std::string lastCupsError() {
    const char* text = cupsLastErrorString();
    return text ? text : "error desconocido";
}

// An option the printer does not report reads as empty, so the checks in usableDestination let it
// pass.
std::string optionOf(const cups_dest_t& destination, const char* name) {
    const char* value = cupsGetOption(name, destination.num_options, destination.options);
    return value ? value : "";
}

// `name` empty: the default destination.
Destination usableDestination(const std::string& name) {
    Destination destination(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr));
    if (!destination) {
        throw PrintError("No hay impresora disponible: " + lastCupsError());
    }
    const std::string printer = destination->name;
    if (optionOf(*destination, "printer-is-accepting-jobs") == "false") {
        throw PrintError("La impresora " + printer + " no admite trabajos.");
    }
    // CUPS gives the state as a number in text, so the constant is turned into text to compare.
    if (optionOf(*destination, "printer-state") == std::to_string(IPP_PSTATE_STOPPED)) {
        throw PrintError("La impresora " + printer + " está detenida.");
    }
    return destination;
}

// The default paper in hundredths of a millimetre with its printable area; A4 without
// margins when the printer says nothing.
QPageLayout paperOf(cups_dest_t* destination, cups_dinfo_t* info) {
    cups_size_t size{};
    bool known = false;
    if (ipp_attribute_t* media =
            cupsFindDestDefault(CUPS_HTTP_DEFAULT, destination, info, "media")) {
        const char* mediaName = ippGetString(media, 0, nullptr);
        known = mediaName && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, destination, info, mediaName,
                                                    CUPS_MEDIA_FLAGS_DEFAULT, &size);
    }
    // Reached when the printer names no default medium or the name matches no size it knows.
    if (!known) {
        known = cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, destination, info,
                                        CUPS_MEDIA_FLAGS_DEFAULT, &size);
    }
    // Margins that meet or overlap would leave nothing to print on; a size of zero is caught here
    // too.
    if (!known || size.width <= size.left + size.right || size.length <= size.top + size.bottom) {
        return a4PageSetup().layout;
    }
    const auto millimetres = [](int hundredths) { return hundredths / 100.0; };
    const QPageSize paper(QSizeF(millimetres(size.width), millimetres(size.length)),
                          QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    const QMarginsF margins(millimetres(size.left), millimetres(size.top), millimetres(size.right),
                            millimetres(size.bottom));
    return QPageLayout(paper, QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

int dotsPerInchOf(cups_dest_t* destination, cups_dinfo_t* info) {
    ipp_attribute_t* resolution =
        cupsFindDestDefault(CUPS_HTTP_DEFAULT, destination, info, "printer-resolution");
    if (!resolution) {
        return fallbackDotsPerInch;
    }
    // The call returns the horizontal resolution, the one used, and writes the vertical one
    // through the pointer.
    int vertical = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    int dots = ippGetResolution(resolution, 0, &vertical, &units);
    if (units == IPP_RES_PER_CM) {
        // 118 dots per centimetre become 299.72, rounded to 300.
        dots = static_cast<int>(std::lround(dots * 2.54));
    }
    // Zero or less counts as unknown and takes the fallback; a positive value is held within 72 to
    // 2400.
    return dots > 0 ? std::clamp(dots, 72, 2400) : fallbackDotsPerInch;
}

}  // namespace

int installedPrinterCount() {
    cups_dest_t* destinations = nullptr;
    // CUPS allocates the list, which has to be freed even though only its length is wanted.
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
    cupsFreeDests(count, destinations);
    return std::max(count, 0);
}

DefaultPrinter usableDefaultPrinter() {
    // Both handles must last until the result is built, as the paper and resolution queries go
    // through them.
    Destination destination = usableDestination("");
    DestinationInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destination.get()));
    if (!info) {
        throw PrintError("No se puede consultar la impresora " + std::string(destination->name) +
                         ": " + lastCupsError());
    }
    return {destination->name,
            {paperOf(destination.get(), info.get()), dotsPerInchOf(destination.get(), info.get())}};
}

void submitPrintFile(const std::string& name, const std::string& file, const std::string& title) {
    // Called for its exceptions alone: the printer may have stopped since its settings were read.
    usableDestination(name);
    const int job =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, name.c_str(), file.c_str(), title.c_str(), 0, nullptr);
    // A job number is positive on success, and the IPP success codes end at this constant, with
    // higher ones reporting redirection or errors.
    if (job <= 0 || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        throw PrintError("La impresora " + name + " no aceptó el trabajo: " + lastCupsError());
    }
}

}  // namespace orvanta
