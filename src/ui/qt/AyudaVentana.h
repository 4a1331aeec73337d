// The Help window: a fixed text that explains the main window, over the Help picture.
#pragma once

#include "PictureWidget.h"

class QPlainTextEdit;
class QPushButton;

namespace orvanta::gui {

class AyudaVentana : public PictureWidget {
  public:
    AyudaVentana();

    // "Cerrar Ventana": hides the window and unloads it.
    void Command1_Click();

    // The help text exactly as the program holds it, lines ended by CR LF.
    static QString helpText();

    // Gives up height, from the text box, until the window and as much of its frame as is
    // known fit into the screen's free area.
    void fitIntoScreen();

  private:
    QPlainTextEdit* text1_;
    QPushButton* command1_;
};

}  // namespace orvanta::gui
