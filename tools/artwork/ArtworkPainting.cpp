/*
 * Paints the artwork, an emblem, a banner, a panel frame and a travel picture, as vector shapes
 * into whatever painter the caller passes. Most sizes are fractions of the given bounds, with
 * lower limits where strokes or text would become too thin or small, while fine details such as
 * rules and outlines have fixed widths. The banner contains the emblem, and emblem, banner and
 * travel picture share the globe helper, which draws in the pen set just before the call. Shapes
 * are laid from back to front, so the order of the calls matters, and each public function
 * restores the painter's state at its end.
 */
#include "ArtworkPainting.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "ui/qt/DesignColours.h"

namespace orvanta::artwork {

namespace {

// The size is in pixels, not points, so the text keeps its proportion to the picture whatever the
// device's resolution. Without hinting, glyph shapes are not bent to the pixel grid.
QFont face(const QString& family, int pixels, bool bold = false, bool italic = false) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Parallels and meridians of a globe of `radius` around `centre`, in the painter's pen;
// `detailed` draws two more of each, for globes large enough to show them.
void drawGlobeLines(QPainter& painter, QPointF centre, double radius, bool detailed = true) {
    painter.save();
    QPainterPath globe;
    globe.addEllipse(centre, radius, radius);
    // Intersecting keeps a clip the caller has set, such as the banner's, while holding the lines
    // inside the globe.
    painter.setClipPath(globe, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    // Latitudes are heights as a fraction of the radius, not angles. The simple globe keeps only
    // the equator.
    for (double latitude : {-0.55, 0.0, 0.55}) {
        if (!detailed && latitude != 0.0) {
            continue;
        }
        const double y = centre.y() + latitude * radius;
        // Half the chord at that height, by Pythagoras: for radius 100 and latitude 0.55 it is 100
        // * sqrt(1 - 0.3025), about 83.5, so the line ends on the outline.
        const double half = radius * std::sqrt(1.0 - latitude * latitude);
        painter.drawLine(QPointF(centre.x() - half, y), QPointF(centre.x() + half, y));
    }
    painter.drawLine(QPointF(centre.x(), centre.y() - radius),
                     QPointF(centre.x(), centre.y() + radius));
    // A meridian seen from the side is an ellipse of full height and reduced width, so one ellipse
    // stands for a pair, left and right of the axis.
    painter.drawEllipse(centre, radius * 0.5, radius);
    if (detailed) {
        painter.drawEllipse(centre, radius * 0.84, radius);
    }
    // Ends the clip before the outline is drawn; with it, the outer half of that stroke would be
    // cut away.
    painter.restore();
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

// Uses the font already set in the painter and leaves the pen in `colour`. The shadow goes first
// so that the text covers it.
void drawTextWithShadow(QPainter& painter, QPointF baseline, const QString& text,
                        const QColor& colour) {
    painter.setPen(QColor(40, 0, 0, 110));
    painter.drawText(baseline + QPointF(1.2, 1.2), text);
    painter.setPen(colour);
    painter.drawText(baseline, text);
}

// A paper plane pointing along `heading` (radians), of length `size`, at `tip`.
void drawPlane(QPainter& painter, QPointF tip, double heading, double size, const QColor& colour) {
    painter.save();
    // Moving the origin to the tip before turning makes the plane rotate about its tip. The shape
    // lies at negative x, behind the tip, and with y pointing down a positive heading turns
    // clockwise.
    painter.translate(tip);
    painter.rotate(heading * 180.0 / M_PI);
    QPainterPath plane;
    plane.moveTo(0, 0);
    plane.lineTo(-size, -size * 0.45);
    // The notch in the tail: it lies 0.72 of the length behind the tip, the wing ends a full
    // length.
    plane.lineTo(-size * 0.72, 0);
    plane.lineTo(-size, size * 0.45);
    plane.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(plane);
    painter.restore();
}

}  // namespace

void drawEmblem(QPainter& painter, const QRectF& bounds) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = bounds.center();
    // Half the shorter side, so the emblem stays round and centred in bounds that are not square.
    const double radius = std::min(bounds.width(), bounds.height()) / 2.0;
    const double ring = std::max(1.5, radius * 0.11);

    QRadialGradient disc(centre - QPointF(radius * 0.3, radius * 0.35), radius * 1.3);
    disc.setColorAt(0.0, QColor(206, 40, 44));
    disc.setColorAt(1.0, deepCrimson);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    // The ring's stroke is centred on this radius. For radius 50 the ring is 5.5 wide and runs
    // from 44.5 to 50, just inside the bounds, and the disc reaches under its middle so that no
    // gap shows.
    painter.drawEllipse(centre, radius - ring / 2, radius - ring / 2);

    painter.setPen(QPen(gold, ring));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius - ring / 2, radius - ring / 2);

    // Below 40 pixels across, the fine lines would run together, so the globe gets fewer lines and
    // a fixed pen, and the flight is dropped.
    const bool small = radius < 20;
    const QPointF globeCentre = centre - QPointF(0, small ? 0 : radius * 0.06);
    painter.setPen(QPen(cream, small ? 1.5 : radius * 0.06));
    drawGlobeLines(painter, globeCentre, radius * (small ? 0.56 : 0.52), !small);

    if (!small) {
        // A flight sweeping under the globe and climbing away to the right.
        QPainterPath sweep(QPointF(centre.x() - radius * 0.62, centre.y() + radius * 0.22));
        sweep.cubicTo(QPointF(centre.x() - radius * 0.3, centre.y() + radius * 0.78),
                      QPointF(centre.x() + radius * 0.45, centre.y() + radius * 0.62),
                      QPointF(centre.x() + radius * 0.6, centre.y() + radius * 0.02));
        painter.setPen(QPen(gold, radius * 0.075, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(sweep);
        // The last 6 percent of the curve gives the direction of flight. The tip is set beyond the
        // end by 2.2 times that stretch, so the plane leads the line and does not sit on top of
        // it.
        const QPointF end = sweep.pointAtPercent(1.0);
        const QPointF before = sweep.pointAtPercent(0.94);
        drawPlane(painter, end + (end - before) * 2.2,
                  std::atan2(end.y() - before.y(), end.x() - before.x()), radius * 0.24, gold);
    }
    painter.restore();
}

void drawBanner(QPainter& painter, const QRect& bounds, const BannerTexts& texts) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The weave and the large globe below run past the edges on purpose and rely on this clip.
    painter.setClipRect(bounds);
    const double height = bounds.height();

    QLinearGradient band(bounds.topLeft(), bounds.bottomLeft());
    band.setColorAt(0.0, QColor(182, 26, 34));
    band.setColorAt(1.0, deepCrimson);
    painter.fillRect(bounds, band);

    // A faint weave gives the band some texture.
    painter.setPen(QPen(QColor(255, 255, 255, 12), 1));
    // Each line climbs by the height while moving right by the same amount. Starting one height
    // left of the edge, at -100 for a height of 100, is what fills the upper left corner.
    for (int x = bounds.left() - bounds.height(); x < bounds.right(); x += 6) {
        painter.drawLine(QPointF(x, bounds.bottom()), QPointF(x + height, bounds.top()));
    }
    // A large watermark globe at the right end.
    painter.setPen(QPen(QColor(255, 236, 200, 34), std::max(1.5, height * 0.025)));
    // The radius of 0.85 heights exceeds the 0.55 heights left to the right edge, so the globe is
    // cut off there, as well as above and below.
    drawGlobeLines(painter, QPointF(bounds.right() - height * 0.55, bounds.top() + height * 0.42),
                   height * 0.85);

    // QRect::bottom() is the last row inside, top + height - 1. At height 100 and top 0 the gold
    // rule covers 95 to 97 and the dark one 97 to 100, ending exactly at the edge.
    const double ruleTop = bounds.bottom() - 4;
    painter.fillRect(QRectF(bounds.left(), ruleTop, bounds.width(), 2), gold);
    painter.fillRect(QRectF(bounds.left(), ruleTop + 2, bounds.width(), 3), QColor(86, 4, 10));

    const double emblemSize = std::round(height * 0.72);
    const double emblemLeft = bounds.left() + std::round(height * 0.15);
    // Centres the emblem in the space above the rule, not in the whole banner: at height 100, (95
    // - 72) / 2 rounds to 12.
    const double emblemTop = bounds.top() + std::round((ruleTop - bounds.top() - emblemSize) / 2);
    drawEmblem(painter, QRectF(emblemLeft, emblemTop, emblemSize, emblemSize));

    const int titlePixels = static_cast<int>(std::lround(height * 0.43));
    // The floor of 11 pixels keeps the subtitle legible: a banner 60 high would otherwise get 9.
    const int subtitlePixels = std::max(11, static_cast<int>(std::lround(height * 0.15)));
    // Text starts where the emblem ends plus a gap, at height 100 on 15 + 72 + 16 = 103, so a
    // change to the emblem's size moves the text too.
    const double textLeft = emblemLeft + emblemSize + std::round(height * 0.16);
    const double titleBaseline = bounds.top() + std::round(height * 0.52);
    QFont title = face(QStringLiteral("Liberation Serif"), titlePixels, true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, titlePixels * 0.04);
    painter.setFont(title);
    drawTextWithShadow(painter, QPointF(textLeft, titleBaseline), texts.title, cream);
    painter.setFont(face(QStringLiteral("Liberation Sans"), subtitlePixels, false, true));
    painter.setPen(gold);
    painter.drawText(QPointF(textLeft + 1, titleBaseline + subtitlePixels * 1.45), texts.subtitle);

    // The first line decides for both: with it empty, rightBottom is not drawn either.
    if (!texts.rightTop.isEmpty()) {
        const int pixelsRight = std::max(11, static_cast<int>(std::lround(height * 0.125)));
        QFont right = face(QStringLiteral("Liberation Sans"), pixelsRight, true);
        right.setCapitalization(QFont::AllUppercase);
        right.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        painter.setFont(right);
        // The box spans from the banner's left edge, and right alignment puts the text at its end,
        // 0.16 heights from the right. A long text therefore grows towards the title.
        const QRectF column(bounds.left(), bounds.top() + height * 0.30,
                            bounds.width() - height * 0.16, pixelsRight * 1.3);
        painter.setPen(cream);
        painter.drawText(column, Qt::AlignRight | Qt::AlignVCenter, texts.rightTop);
        painter.setPen(gold);
        painter.drawText(column.translated(0, pixelsRight * 1.5), Qt::AlignRight | Qt::AlignVCenter,
                         texts.rightBottom);
    }
    painter.restore();
}

void drawPanel(QPainter& painter, const QRect& bounds) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = 6;
    // The half pixel puts the outline, one pixel wide, on whole pixels. The 2.5 at right and
    // bottom leaves room inside the bounds for the shadow, whose larger offset is 2.
    const QRectF body = QRectF(bounds).adjusted(0.5, 0.5, -2.5, -2.5);

    painter.setPen(Qt::NoPen);
    // The farther and fainter copy goes first; where the nearer one overlaps it the tones add up,
    // which softens the edge.
    for (double offset : {2.0, 1.0}) {
        painter.setBrush(QColor(130, 84, 30, offset > 1 ? 28 : 40));
        painter.drawRoundedRect(body.translated(offset, offset), radius, radius);
    }

    QPainterPath shape;
    shape.addRoundedRect(body, radius, radius);
    painter.fillPath(shape, gui::colours::panelBody);

    painter.save();
    // The clip gives the square header the panel's rounded top corners. It has its own save and
    // restore, so the outline below is not clipped to half its width.
    painter.setClipPath(shape);
    const QRectF header(body.left(), bounds.top(), body.width(), 17);
    QLinearGradient band(header.topLeft(), header.bottomLeft());
    band.setColorAt(0.0, QColor(238, 186, 104));
    band.setColorAt(1.0, QColor(222, 158, 66));
    painter.fillRect(header, band);
    painter.fillRect(QRectF(body.left(), header.bottom(), body.width(), 1), QColor(196, 140, 62));
    painter.restore();

    painter.setPen(QPen(panelOutline, 1));
    painter.setBrush(Qt::NoBrush);
    // Drawn last so that the outline covers the edges of the body and the header band.
    painter.drawPath(shape);
    painter.restore();
}

void drawTravelIllustration(QPainter& painter, const QRectF& bounds) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // For bounds of 100 by 100 the radius is 42 and the centre is lowered by 3.36, which leaves
    // more room above the globe than below.
    const double radius = std::min(bounds.width(), bounds.height()) * 0.42;
    const QPointF centre(bounds.center().x(), bounds.center().y() + radius * 0.08);

    QRadialGradient sea(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.4);
    sea.setColorAt(0.0, QColor(253, 246, 234));
    sea.setColorAt(1.0, QColor(238, 208, 166));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sea);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(206, 160, 100), 1.2));
    drawGlobeLines(painter, centre, radius);

    // The route: from lower left, over the globe, to a plane at the upper right.
    const QPointF from(bounds.left() + bounds.width() * 0.06,
                       bounds.bottom() - bounds.height() * 0.12);
    const QPointF to(bounds.right() - bounds.width() * 0.08, bounds.top() + bounds.height() * 0.12);
    QPainterPath route(from);
    // The second control point lies 1.25 radii above the centre, outside the globe, which pulls
    // the route into a high arc before it reaches `to`.
    route.cubicTo(QPointF(centre.x() - radius * 0.6, centre.y() - radius * 0.2),
                  QPointF(centre.x() + radius * 0.2, centre.y() - radius * 1.25), to);
    painter.setPen(QPen(crimson, 1.6, Qt::DashLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(route);
    const QPointF lead = route.pointAtPercent(0.97);
    // As in the emblem, the end of the curve gives the heading and the plane is pushed ahead of
    // the line.
    drawPlane(painter, to + (to - lead) * 0.9, std::atan2(to.y() - lead.y(), to.x() - lead.x()),
              radius * 0.2, crimson);

    // A pin where the route begins: the agency.
    const QPointF pin(centre.x() - radius * 0.38, centre.y() + radius * 0.22);
    const double pinRadius = radius * 0.11;
    QPainterPath drop;
    // Starts at the pin's point, 2.4 radii below the middle of its head. Qt counts angles
    // anticlockwise from the right, so 210 is lower left, and a sweep of -240 runs clockwise over
    // the top to lower right. arcTo() adds the line up to the arc and closing the path adds the
    // one back down.
    drop.moveTo(pin + QPointF(0, pinRadius * 2.4));
    drop.arcTo(QRectF(pin.x() - pinRadius, pin.y() - pinRadius, pinRadius * 2, pinRadius * 2), 210,
               -240);
    drop.closeSubpath();
    painter.setPen(QPen(deepCrimson, 1));
    painter.setBrush(crimson);
    painter.drawPath(drop);
    painter.setBrush(cream);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(pin, pinRadius * 0.42, pinRadius * 0.42);
    painter.restore();
}

}  // namespace orvanta::artwork
