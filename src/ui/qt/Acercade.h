// The About window: the splash window's picture and credits, and a button to close it.
#pragma once

#include "TitlelessWindow.h"

class QPushButton;

namespace orvanta::gui {

class Acercade : public TitlelessWindow {
  public:
    Acercade();

    // "Cerrar Ventana": hides the window and unloads it.
    void Command1_Click();

  private:
    QPushButton* command1_;
};

}  // namespace orvanta::gui
