// The main window as the program runs it: the headless window over the database engine,
// the message boxes and the printer, with its desktop view and the Help and About windows
// opened from its menu.
#pragma once

#include "AuxiliaryWindows.h"
#include "DatabaseEngine.h"
#include "Principal.h"
#include "PrincipalWindow.h"
#include "PrintSurface.h"
#include "QtMessageBoxes.h"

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
