// The drawing pieces the program's pictures are made of: the globe emblem, the crimson
// title banner and the rounded light panels of the main window.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace orvanta::artwork {

inline const QColor crimson(164, 18, 28);
inline const QColor deepCrimson(112, 6, 14);
inline const QColor gold(222, 176, 88);
inline const QColor cream(255, 246, 230);
inline const QColor panelOutline(204, 156, 92);
inline const QColor inkBrown(92, 52, 20);

// A globe in a gold ring on a crimson disc, filling `bounds`.
void drawEmblem(QPainter& painter, const QRectF& bounds);

struct BannerTexts {
    QString title;
    QString subtitle;
    QString rightTop;     // empty for none
    QString rightBottom;  // empty for none
};

// The crimson band with the emblem at its left, the title and subtitle beside it and a gold
// rule along its lower edge; `bounds` is the whole band.
void drawBanner(QPainter& painter, const QRect& bounds, const BannerTexts& texts);

// A rounded panel in the panels' body colour with its header band, shaded onto the tan
// field; drawn alike into the window's background and into the panel pictures that cover
// it, so that the two match pixel for pixel.
void drawPanel(QPainter& painter, const QRect& bounds);

// A large pale globe with a dotted flight path, for the credits picture.
void drawTravelIllustration(QPainter& painter, const QRectF& bounds);

}  // namespace orvanta::artwork
