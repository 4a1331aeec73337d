#include "PictureWidget.h"

#include <QPainter>

namespace orvanta::gui {

PictureWidget::PictureWidget(const QString& picturePath, QColor backColour, QWidget* parent)
    : QWidget(parent), picture_(picturePath), backColour_(backColour) {
    // An icon made from a file also loads its "@2x" companion, when there is one.
    if (!picture_.isNull()) {
        resolutions_.addFile(picturePath, picture_.size());
    }
}

QPixmap PictureWidget::pictureAt(qreal pixelRatio) const {
    if (picture_.isNull() || pixelRatio <= 1) {
        return picture_;
    }
    return resolutions_.pixmap(picture_.size(), pixelRatio);
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backColour_);
    painter.drawPixmap(0, 0, pictureAt(devicePixelRatioF()));
}

}  // namespace orvanta::gui
