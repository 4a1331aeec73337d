// Draws the program's pictures into a directory (the repository's resources/):
//   orvanta-artwork DIR
// The pictures are committed; run this again after changing how they are drawn.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "ArtworkPainting.h"
#include "IconQuantizer.h"
#include "ui/qt/DesignColours.h"

using namespace orvanta::artwork;
namespace colours = orvanta::gui::colours;

namespace {

using Drawing = std::function<void(QPainter&)>;

// `size` in design pixels, drawn with `pixelRatio` image pixels to the design pixel.
QImage drawn(QSize size, const QColor& back, const Drawing& drawing, int pixelRatio = 1) {
    // The image holds size * pixelRatio real pixels: 360 x 240 at ratio 2 gives 720 x 480. Setting
    // the ratio before the painter starts lets the drawing keep using design pixels.
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(back);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawing(painter);
    return image;
}

// The three panels of the main window's picture, in pixels.
const QRect selectedAgencyPanel(308, 106, 303, 209);
// The sizes of this panel and the next also set the sizes of their separate pictures in main(), so
// a change here changes both. The two stand 8 pixels apart (11 + 377 = 388, then 396), and the
// right one ends at 611 like the panel above it.
const QRect searchPanel(11, 322, 377, 88);
const QRect typePanel(396, 322, 215, 121);

// `top` is the first row under the banner. The shade covers six rows and fades to full
// transparency, so it blends into whatever was painted before it.
void drawShadowBelow(QPainter& painter, int top, int width) {
    QLinearGradient shade(0, top, 0, top + 6);
    shade.setColorAt(0.0, QColor(90, 40, 10, 60));
    shade.setColorAt(1.0, QColor(90, 40, 10, 0));
    painter.fillRect(QRect(0, top, width, 6), shade);
}

QImage mainBackground() {
    return drawn({624, 452}, colours::field, [](QPainter& painter) {
        drawBanner(painter, QRect(0, 0, 624, 98),
                   {QStringLiteral("Orvanta"), QStringLiteral("Guía de Agencias de Viajes"),
                    QStringLiteral("Dirección General de Turismo"),
                    QStringLiteral("Comunidad de Valdoria")});
        drawShadowBelow(painter, 98, 624);
        for (const QRect& panel : {selectedAgencyPanel, searchPanel, typePanel}) {
            drawPanel(painter, panel);
        }
    });
}

// The panel fills the whole picture on the same field colour as the window's background, so what
// shows around its rounded corners matches too.
QImage panelPicture(QSize size) {
    return drawn(size, colours::field,
                 [size](QPainter& painter) { drawPanel(painter, QRect(QPoint(0, 0), size)); });
}

// The layout is fixed in design pixels for both ratios. From the bottom up, the field-coloured
// band takes rows 234 to 239 and its outline row 233; the illustration ends at 228, clear of both.
QImage creditsPicture(int pixelRatio) {
    return drawn(
        {360, 240}, Qt::white,
        [](QPainter& painter) {
            drawBanner(
                painter, QRect(0, 0, 360, 56),
                {QStringLiteral("Orvanta"), QStringLiteral("Guía de Agencias de Viajes"), {}, {}});
            drawTravelIllustration(painter, QRectF(10, 64, 192, 164));
            painter.fillRect(QRect(216, 140, 136, 1), gold);
            painter.fillRect(QRect(0, 234, 360, 6), colours::field);
            painter.fillRect(QRect(0, 233, 360, 1), panelOutline);
        },
        pixelRatio);
}

QImage helpBackground() {
    return drawn({465, 565}, colours::field, [](QPainter& painter) {
        drawBanner(painter, QRect(0, 0, 465, 96),
                   {QStringLiteral("Ayuda"),
                    QStringLiteral("Orvanta · Guía de Agencias de Viajes"),
                    {},
                    {}});
        drawShadowBelow(painter, 96, 465);
        // The rule leaves 8 pixels free on either side: 8 + 449 = 457 of 465.
        painter.fillRect(QRect(8, 111, 449, 1), panelOutline);
    });
}

QImage icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before the emblem is drawn; what
    // the emblem leaves uncovered stays transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawEmblem(painter, QRectF(0, 0, size, size));
    return image;
}

bool save(const QImage& image, const QDir& directory, const QString& name) {
    const QString path = directory.filePath(name);
    // The format is given outright, so it doesn't depend on the file name's ending.
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "orvanta-artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The icon at every size of the desktop's icon theme, orvanta-SIZE.png, for the menu.
bool saveThemeIcons(const QDir& directory) {
    const std::initializer_list<int> sizes{16, 22, 24, 32, 48, 64, 128, 256};
    // Each size is drawn anew instead of scaled from another. all_of stops at the first icon that
    // can't be written, leaving the larger ones undone.
    return std::ranges::all_of(sizes, [&directory](const int size) {
        return save(icon(size), directory, QStringLiteral("orvanta-%1.png").arg(size));
    });
}

}  // namespace

int main(int argc, char** argv) {
    // Must exist before any text is drawn, as Qt's fonts depend on it. It also removes the options
    // Qt itself understands from argc and argv, so the count below sees only what is left.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvanta-artwork DIR\n");
        return 2;
    }
    // This only names the directory and doesn't create it; if it is missing, the first save fails.
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    // The chain stops at the first failure, which save() has already reported. Pictures written
    // before it stay in place, and the exit status is 1. The 16 colours of orvanta.png are 15
    // opaque ones and the transparent entry.
    const bool written =
        save(mainBackground(), directory, QStringLiteral("fondo.png")) &&
        save(panelPicture(searchPanel.size()), directory, QStringLiteral("panel_busquedas.png")) &&
        save(panelPicture(typePanel.size()), directory, QStringLiteral("panel_tipos.png")) &&
        save(creditsPicture(1), directory, QStringLiteral("presentacion.png")) &&
        // The splash and About windows show it sharp on a screen scaled by two.
        save(creditsPicture(2), directory, QStringLiteral("presentacion@2x.png")) &&
        save(helpBackground(), directory, QStringLiteral("fondo_ayuda.png")) &&
        save(withPalette(icon(32), 16), directory, QStringLiteral("orvanta.png")) &&
        saveThemeIcons(directory);
    return written ? 0 : 1;
}
