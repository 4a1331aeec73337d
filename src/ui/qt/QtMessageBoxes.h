// Message boxes as Qt dialogs: application-modal, over the active window, with the title
// given or else the program's own, and the text shown exactly, never read as markup.
#pragma once

#include "data/MessageBoxes.h"

namespace orvanta::gui {

class QtMessageBoxes : public MessageBoxes {
  public:
    MessageAnswer show(const std::string& title, const std::string& text, MessageButtons buttons,
                       MessageIcon icon) override;
};

}  // namespace orvanta::gui
