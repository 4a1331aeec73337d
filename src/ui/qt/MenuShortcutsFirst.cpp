#include "MenuShortcutsFirst.h"

#include <QKeyEvent>
#include <QWidget>

namespace orvanta::gui {

MenuShortcutsFirst::MenuShortcutsFirst(QList<QKeySequence> shortcuts, QObject* parent)
    : QObject(parent), shortcuts_(std::move(shortcuts)) {}

void MenuShortcutsFirst::watch(QWidget& area) {
    area.installEventFilter(this);
    for (QWidget* widget : area.findChildren<QWidget*>()) {
        widget->installEventFilter(this);
    }
}

bool MenuShortcutsFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        // Kept from the widget and left unaccepted, the key goes on to the shortcut.
        if (shortcuts_.contains(pressed)) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orvanta::gui
