/*
 * Drives the headless main window through its controls, one user event per action, and judges the
 * result by what the window then shows. `run` drops the messages of earlier actions before it
 * dispatches, so that the checks afterwards judge this action alone. `prepare` calls the same
 * action methods directly, to change the rows on show before the `run` that counts.
 */
#include "WindowSession.h"

#include <algorithm>

#include "DirectoryQueries.h"
#include "print/qt/PdfSurface.h"

namespace orvanta::bench {

// The window is handed `boxes_` and `*printer_`, so both must stay declared before `window_` in
// the class: members are built in declaration order.
WindowSession::WindowSession(DatabaseEngine& engine, const std::filesystem::path& pdfFile)
    : printer_(makePdfSurface(QString::fromStdString(pdfFile.string()))),
      window_(engine, boxes_, *printer_) {}

bool WindowSession::run(WindowAction action) {
    boxes_.takeMessages();
    switch (action) {
        case WindowAction::StartUp:
            return startUp();
        case WindowAction::PlainSearch:
            return plainSearch();
        case WindowAction::ShowAll:
            return showAll();
        case WindowAction::BrandSearch:
            return brandSearch();
        case WindowAction::Selection:
            return selection();
        case WindowAction::PrintList:
            return printList();
    }
    return false;
}

bool WindowSession::prepare(WindowAction action) {
    switch (action) {
        // The window keeps the rows of its last two searches: two others push them out.
        case WindowAction::PlainSearch:
            return showAll();  // each plain search types its text afresh
        case WindowAction::ShowAll:
            return plainSearch() && brandSearch();
        case WindowAction::BrandSearch:
            return showAll() && plainSearch();
        case WindowAction::StartUp:
        case WindowAction::Selection:
        case WindowAction::PrintList:
            break;
    }
    return true;
}

bool WindowSession::startUp() {
    window_.Form_Load();
    return listShowsAgencies() && window_.controls().Combo1.listCount() > 1 && showedNoError();
}

bool WindowSession::plainSearch() {
    // The count rises before use: the first search takes variant 1 % kTextVariants, and the
    // numbers come round again after kTextVariants searches.
    window_.controls().Text2.setText(searchedTextVariant(++searches_ % kTextVariants));
    window_.controls().Command1.click();
    return listShowsAgencies() && showedNoError();
}

// "Mostrar Todos": the whole directory in the list, as after the load.
bool WindowSession::showAll() {
    window_.controls().Command5.click();
    return listShowsAgencies() && showedNoError();
}

bool WindowSession::brandSearch() {
    ui::ComboBox& brands = window_.controls().Combo1;
    const auto& items = brands.items();
    const auto brand = std::find(items.begin(), items.end(), searchedBrand);
    if (brand == items.end()) {
        return false;
    }
    // A pick of the item already chosen would run nothing.
    brands.setIndex(-1);
    // The distance from the start is the index: the third item gives 2.
    brands.select(static_cast<int>(brand - items.begin()));
    return listShowsAgencies() && showedNoError();
}

bool WindowSession::selection() {
    ui::ListBox& agencies = window_.controls().List1;
    // With no row chosen first, the pick below is a change even when the middle row was chosen
    // before.
    agencies.setIndex(-1);
    // Of 5 rows this picks index 2, of a single row index 0.
    agencies.select(agencies.listCount() / 2);
    return !window_.controls().NombreAgencia.caption().empty() && showedNoError();
}

bool WindowSession::printList() {
    window_.controls().Command2.click();
    const auto& messages = boxes_.messages();
    // Only the last box decides: printing counts as done when its text is exactly this one.
    return !messages.empty() && messages.back().text == "Lista Impresa";
}

bool WindowSession::listShowsAgencies() {
    return window_.controls().List1.listCount() > 0;
}

bool WindowSession::showedNoError() const {
    // No message at all counts as no error.
    return std::ranges::none_of(boxes_.messages(), [](const testing::RecordedMessage& message) {
        return message.title == "Orvanta";
    });
}

}  // namespace orvanta::bench
