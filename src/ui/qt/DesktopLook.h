// The look every window of the program shares, fixed rather than taken from the desktop's
// theme: one widget style, a light palette, the default design font and the icon.
#pragma once

class QApplication;

namespace orvanta::gui {

void applyDesktopLook(QApplication& application);

}  // namespace orvanta::gui
