/*
 * Picks one window to show the user, a waiting modal box before all others, then restores, raises
 * and activates it. With no window on screen it does nothing.
 */
#include "BringForward.h"

#include <QApplication>
#include <QWidget>

namespace orvanta::app {

namespace {

QWidget* windowToBringForward(QWidget* preferred) {
    if (QWidget* box = QApplication::activeModalWidget()) {
        return box;
    }
    if (preferred && preferred->isVisible()) {
        return preferred;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Other types, such as popups, tooltips and splash screens, are passed over.
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && (type == Qt::Window || type == Qt::Tool)) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

void bringForward(QWidget* preferred, const QByteArray& activationToken) {
    QWidget* window = windowToBringForward(preferred);
    if (!window) {
        return;
    }
    // Qt's Wayland client activates a window with the token it finds there.
    if (!activationToken.isEmpty()) {
        qputenv("XDG_ACTIVATION_TOKEN", activationToken);
    }
    // Clears the minimized flag alone, so that a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

}  // namespace orvanta::app
