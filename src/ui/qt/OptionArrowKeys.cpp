#include "OptionArrowKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <algorithm>

namespace orvanta::gui {

namespace {

// 1 for the keys that go down the group, -1 for those that go up, 0 for any other key.
int stepOf(const QKeyEvent& key) {
    // The keypad's arrows carry its modifier; a key with any other one is not a plain arrow.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return 0;
    }
    switch (key.key()) {
        case Qt::Key_Down:
        case Qt::Key_Right:
            return 1;
        case Qt::Key_Up:
        case Qt::Key_Left:
            return -1;
        default:
            return 0;
    }
}

}  // namespace

OptionArrowKeys::OptionArrowKeys(const ui::OptionGroup& group, const WidgetOf& widgetOf,
                                 QObject* parent)
    : QObject(parent), group_(group) {
    for (const ui::OptionButton* option : group.buttons()) {
        if (QAbstractButton* widget = widgetOf(*option)) {
            widgets_.emplace_back(option, widget);
            widget->installEventFilter(this);
        }
    }
}

bool OptionArrowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const int step = stepOf(*static_cast<QKeyEvent*>(event));
    const auto from = std::find_if(widgets_.begin(), widgets_.end(),
                                   [&](const auto& entry) { return entry.second == watched; });
    if (step == 0 || from == widgets_.end()) {
        return QObject::eventFilter(watched, event);
    }
    QAbstractButton* next = widgetFor(group_.neighbour(*from->first, step));
    if (next && next != watched) {
        // The focus first: a message box that the click's search shows gives it back here.
        next->setFocus(Qt::OtherFocusReason);
        next->click();
    }
    return true;
}

QAbstractButton* OptionArrowKeys::widgetFor(const ui::OptionButton* option) const {
    for (const auto& [shown, widget] : widgets_) {
        if (shown == option) {
            return widget;
        }
    }
    return nullptr;
}

}  // namespace orvanta::gui
