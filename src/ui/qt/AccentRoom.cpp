#include "AccentRoom.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace orvanta::gui {

namespace {

// The view's delegate paints and handles events as before; only its rows grow.
class AccentRoomDelegate : public QAbstractItemDelegate {
  public:
    AccentRoomDelegate(QAbstractItemDelegate& rows, QAbstractItemView& view)
        : QAbstractItemDelegate(&view), rows_(&rows), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (rows_) {
            rows_->paint(painter, option, index);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!rows_) {
            return {};
        }
        QSize size = rows_->sizeHint(option, index);
        const qreal lineHeight = QFontMetricsF(option.font).height();
        const qreal needed = lineHeight + accentRoom(option.font, view_.devicePixelRatioF());
        size.setHeight(std::max(size.height(), static_cast<int>(std::ceil(needed))));
        return size;
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        return rows_ ? rows_->helpEvent(event, view, option, index)
                     : QAbstractItemDelegate::helpEvent(event, view, option, index);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        return rows_ && rows_->editorEvent(event, model, option, index);
    }

  private:
    QPointer<QAbstractItemDelegate> rows_;
    QAbstractItemView& view_;
};

}  // namespace

namespace {

const QString accentedCapitals = QStringLiteral("ÁÉÍÓÚÑ");

// How high above the baseline the accents of the capitals reach, in device pixels, as the
// screen draws them: the font's own figures (its ascent, the glyphs' bounding boxes) leave
// out what hinting and smoothing add at a given size.
int drawnAccentHeight(const QFont& font, qreal pixelRatio) {
    const QFontMetricsF metrics(font);
    const qreal baseline = 2 * metrics.height();
    const QSizeF size(metrics.horizontalAdvance(accentedCapitals) + 4, 3 * metrics.height());
    QImage image((size * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(2, baseline), accentedCapitals);
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(row, row + image.width(), [](QRgb pixel) { return qAlpha(pixel) > 0; })) {
            return static_cast<int>(std::lround(baseline * pixelRatio)) - y;
        }
    }
    return 0;
}

}  // namespace

qreal accentRoom(const QFont& font, qreal pixelRatio) {
    static QHash<QString, qreal> known;
    const QString key = font.key() + QLatin1Char('@') + QString::number(pixelRatio);
    if (const auto found = known.constFind(key); found != known.constEnd()) {
        return *found;
    }
    const qreal ascent = QFontMetricsF(font).ascent() * pixelRatio;
    // Above the ascent by the accents' overshoot and a device pixel clear of the edge, with
    // one more for the text's placement on whole device pixels; as much below, for the
    // centred text to keep that room above.
    const qreal overshoot = std::max<qreal>(0, drawnAccentHeight(font, pixelRatio) - ascent);
    const qreal room = 2 * (overshoot + 2) / pixelRatio;
    known.insert(key, room);
    return room;
}

void leaveRoomForAccents(QAbstractItemView& view) {
    if (QAbstractItemDelegate* rows = view.itemDelegate()) {
        view.setItemDelegate(new AccentRoomDelegate(*rows, view));
    }
}

}  // namespace orvanta::gui
