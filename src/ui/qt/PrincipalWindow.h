// The main window on the desktop: a widget for every visible control of the headless
// window, at its place and in its font and colours, mirroring the control and passing the
// user's events to it; and the menu that opens the Help and About windows.
#pragma once

#include <QMainWindow>
#include <map>
#include <string>
#include <string_view>

#include "AuxiliaryWindows.h"
#include "ui/PrincipalControls.h"

namespace orvanta::gui {

class PrincipalWindow : public QMainWindow {
  public:
    PrincipalWindow(ui::PrincipalControls& controls, AuxiliaryWindows& auxiliary);

    void Ayuda_Click() { auxiliary_.showHelp(); }
    void Acerca_Click() { auxiliary_.showAbout(); }

    // The widget that shows the control called `name`, or null for a control without one.
    QWidget* widgetFor(std::string_view name) const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls(ui::PrincipalControls& controls);
    QWidget* buildWidget(const ui::ControlRef& control, const ui::ControlPlacement& placement);
    void buildMenu();
    void chainTabOrder(const ui::PrincipalControls& controls);
    void moveAmongOptionsWithArrowKeys(const ui::PrincipalControls& controls);
    void runSearchOnEnter();

    AuxiliaryWindows& auxiliary_;
    std::map<std::string, QWidget*, std::less<>> widgets_;
    bool shownOnce_ = false;
};

}  // namespace orvanta::gui
