#include "WidgetColours.h"

#include <QWidget>

namespace orvanta::gui {

void setColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

void fillBackground(QWidget& widget, const QColor& colour) {
    // Buttons fill with their Button colour, labels with Window: whichever they use.
    setColour(widget, widget.backgroundRole(), colour);
    widget.setAutoFillBackground(true);
}

}  // namespace orvanta::gui
