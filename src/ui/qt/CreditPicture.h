// The picture box shared by the splash and About windows: the credits picture with the
// owner's four credit labels over it.
#pragma once

class QWidget;

namespace orvanta::gui {

// Adds the picture box `Picture1` at the top-left corner of `window` and returns it.
QWidget* addCreditPicture(QWidget& window);

}  // namespace orvanta::gui
