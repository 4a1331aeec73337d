#pragma once

class QWidget;

namespace orvanta::gui {

// Moves a top-level window, before it is shown, to the middle of the screen's free area; a
// window larger than that area to its top or left edge.
void centreOnScreen(QWidget& window);

}  // namespace orvanta::gui
