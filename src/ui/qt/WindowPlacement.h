#pragma once

#include <functional>

class QWidget;

namespace orvanta::gui {

// Moves a top-level window to the middle of the screen's free area; a window larger than
// that area to its top or left edge. The window's frame counts as far as it is known.
void centreOnScreen(QWidget& window);

// Places `window` by `place` now, and once more when the window manager has framed it: a
// frame does not exist before the window is first shown, so a placement made before then
// leaves the title bar out and may put it above the screen or under a panel. Once framed,
// the window is left where the user moves it.
void placeNowAndWhenFramed(QWidget& window, std::function<void()> place);

}  // namespace orvanta::gui
