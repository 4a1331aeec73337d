// Enter and Return press a focused push button, as Space does, on every window. Qt lets
// them press only a dialog's buttons; on these windows they would do nothing.
#pragma once

#include <QPushButton>

namespace orvanta::gui {

inline void pressOnEnter(QPushButton& button) {
    button.setAutoDefault(true);
}

}  // namespace orvanta::gui
