// Gives the menu's Ctrl shortcuts precedence over the keys that the focused widget would
// take for itself (Ctrl+A selects all in a text field), so that they work from anywhere in
// the window.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

namespace orvanta::gui {

class MenuShortcutsFirst : public QObject {
  public:
    MenuShortcutsFirst(QList<QKeySequence> shortcuts, QObject* parent);
    // Applies the precedence to `area` and every widget inside it.
    void watch(QWidget& area);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<QKeySequence> shortcuts_;
};

}  // namespace orvanta::gui
