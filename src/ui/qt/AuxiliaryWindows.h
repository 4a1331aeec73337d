// The Help and About windows, at most one of each. Showing one that is closed loads it
// anew, centred on the screen; showing one that is open brings that same window forward.
// Both are modeless and have no owner.
#pragma once

#include <QPointer>

#include "Acercade.h"
#include "AyudaVentana.h"

namespace orvanta::gui {

class AuxiliaryWindows {
  public:
    AuxiliaryWindows() = default;
    ~AuxiliaryWindows();
    AuxiliaryWindows(const AuxiliaryWindows&) = delete;
    AuxiliaryWindows& operator=(const AuxiliaryWindows&) = delete;

    void showHelp();
    void showAbout();

    // The open windows, or null.
    AyudaVentana* help() const { return help_; }
    Acercade* about() const { return about_; }

  private:
    template <class Window>
    static void showOne(QPointer<Window>& window);

    QPointer<AyudaVentana> help_;
    QPointer<Acercade> about_;
};

}  // namespace orvanta::gui
