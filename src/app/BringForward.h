// Brings the program's window forward when a later start for its folder asks, as far as
// the display server lets a program do so: on X11 by raising and activating it, on Wayland
// only with the activation token that the launcher gave the later start.
#pragma once

#include <QByteArray>

class QWidget;

namespace orvanta::app {

// `preferred` (the main window, or the splash before it) unless a message box waits for
// an answer or `preferred` is not on screen; then the box, or another window on screen.
void bringForward(QWidget* preferred, const QByteArray& activationToken);

}  // namespace orvanta::app
