#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace orvanta::gui {

void setColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);

// Makes the widget opaque in `colour`.
void fillBackground(QWidget& widget, const QColor& colour);

}  // namespace orvanta::gui
