// The main window as the program runs it: the headless window over the database engine,
// the message boxes and the printer, with its desktop view and the Help and About windows
// opened from its menu.
#pragma once

#include "data/DatabaseEngine.h"
#include "print/PrintSurface.h"
#include "ui/Principal.h"
#include "ui/qt/AuxiliaryWindows.h"
#include "ui/qt/PrincipalWindow.h"
#include "ui/qt/QtMessageBoxes.h"

namespace orvanta::app {

class PrincipalSession {
  public:
    PrincipalSession(DatabaseEngine& engine, PrintSurface& printer);
    PrincipalSession(const PrincipalSession&) = delete;
    PrincipalSession& operator=(const PrincipalSession&) = delete;

    // Runs the window's load handling to its end, then shows the window.
    void show();

    ui::Principal& principal() { return principal_; }
    gui::PrincipalWindow& window() { return window_; }
    gui::AuxiliaryWindows& auxiliaryWindows() { return auxiliary_; }

  private:
    gui::QtMessageBoxes boxes_;
    ui::Principal principal_;
    gui::AuxiliaryWindows auxiliary_;
    gui::PrincipalWindow window_;
};

}  // namespace orvanta::app
