/*
 * Asks the style of `box` for the icon first and measures what comes back; a null or too narrow
 * pixmap leads to the painted disc instead. Nothing is kept between calls, so a changed ratio
 * needs a new call.
 */
#include "MessageIconPicture.h"

#include <QFont>
#include <QPainter>
#include <QRadialGradient>
#include <QStyle>
#include <QWidget>
#include <cmath>

namespace orvanta::gui {

namespace {

// A blue disc with a white sign, drawn in vectors so that it is sharp at any ratio.
QPixmap paintedIcon(MessageIconKind kind, int size, qreal pixelRatio) {
    // Rounded up so that a fractional ratio loses no edge: 32 at 1.1 gives 35.2, hence 36 pixels.
    const int devicePixels = static_cast<int>(std::ceil(size * pixelRatio));
    QPixmap picture(devicePixels, devicePixels);
    // Set before the painter opens, so that all drawing below is in design pixels.
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 6% margin holds the outer half of the outline: at 32 the disc starts at 1.92 and the pen
    // reaches out 0.5.
    const QRectF disc(size * 0.06, size * 0.06, size * 0.88, size * 0.88);
    QRadialGradient shade(disc.center() - QPointF(size * 0.15, size * 0.15), size * 0.6);
    shade.setColorAt(0, QColor(120, 170, 240));
    shade.setColorAt(1, QColor(20, 70, 170));
    painter.setPen(QPen(QColor(10, 45, 120), size / 32.0));
    painter.setBrush(shade);
    painter.drawEllipse(disc);
    QFont sign(QStringLiteral("Serif"));
    sign.setStyleHint(QFont::Serif);
    sign.setBold(true);
    sign.setPixelSize(static_cast<int>(size * 0.62));
    painter.setFont(sign);
    painter.setPen(Qt::white);
    painter.drawText(disc, Qt::AlignCenter,
                     kind == MessageIconKind::Question ? QStringLiteral("?") : QStringLiteral("i"));
    return picture;
}

}  // namespace

QPixmap messageIconPicture(MessageIconKind kind, int size, qreal pixelRatio, const QWidget& box) {
    const QStyle::StandardPixmap which = kind == MessageIconKind::Question
                                             ? QStyle::SP_MessageBoxQuestion
                                             : QStyle::SP_MessageBoxInformation;
    QPixmap styled =
        box.style()->standardIcon(which, nullptr, &box).pixmap(QSize(size, size), pixelRatio);
    // width() counts device pixels: 32 at ratio 2 needs 64.
    if (!styled.isNull() && styled.width() >= std::ceil(size * pixelRatio)) {
        return styled;
    }
    return paintedIcon(kind, size, pixelRatio);
}

}  // namespace orvanta::gui
