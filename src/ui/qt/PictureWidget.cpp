#include "PictureWidget.h"

#include <QPainter>

namespace orvanta::gui {

PictureWidget::PictureWidget(const QString& picturePath, QColor backColour, QWidget* parent)
    : QWidget(parent), picture_(picturePath), backColour_(backColour) {}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backColour_);
    painter.drawPixmap(0, 0, picture_);
}

}  // namespace orvanta::gui
