#include "AuxiliaryWindows.h"

#include "WindowPlacement.h"

namespace orvanta::gui {

namespace {

// The Help window first gives up height to fit the screen's free area, its frame included.
void placeOnScreen(AyudaVentana& help) {
    help.fitIntoScreen();
    centreOnScreen(help);
}

void placeOnScreen(Acercade& about) {
    centreOnScreen(about);
}

}  // namespace

AuxiliaryWindows::~AuxiliaryWindows() {
    delete help_.data();
    delete about_.data();
}

template <class Window>
void AuxiliaryWindows::showOne(QPointer<Window>& window) {
    // A closed window clears its delete-on-close mark and is deleted a moment later.
    if (!window || !window->testAttribute(Qt::WA_DeleteOnClose)) {
        window = new Window;
        Window* opened = window;
        placeNowAndWhenFramed(*opened, [opened] { placeOnScreen(*opened); });
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void AuxiliaryWindows::showHelp() {
    showOne(help_);
}

void AuxiliaryWindows::showAbout() {
    showOne(about_);
}

}  // namespace orvanta::gui
