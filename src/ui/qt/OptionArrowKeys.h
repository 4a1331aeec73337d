// The arrow keys among the option buttons of one group, as the desktop the window was
// designed for has them: Down and Right select the next button of the group on screen, Up
// and Left the one before, round from one end to the other, each as a click on it would,
// and the keyboard focus goes with the selection. Without this a button that is not
// auto-exclusive hands the arrow keys on to the next widget in the Tab order.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

#include "ui/controls/OptionButton.h"

class QAbstractButton;

namespace orvanta::gui {

class OptionArrowKeys : public QObject {
  public:
    using WidgetOf = std::function<QAbstractButton*(const ui::OptionButton&)>;
    // Watches the widgets that `widgetOf` gives for the buttons of `group`, which must
    // outlive them.
    OptionArrowKeys(const ui::OptionGroup& group, const WidgetOf& widgetOf, QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAbstractButton* widgetFor(const ui::OptionButton* option) const;

    const ui::OptionGroup& group_;
    std::vector<std::pair<const ui::OptionButton*, QPointer<QAbstractButton>>> widgets_;
};

}  // namespace orvanta::gui
