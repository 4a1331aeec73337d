// The pictures the windows are built on: their sizes, the icon's palette, and panels that
// match the background they cover.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QSet>

#include "ui/qt/Artwork.h"
#include "ui/qt/DesignFonts.h"

namespace orvanta::gui {
namespace {

TEST(Artwork, EveryPictureHasItsDesignSize) {
    const std::pair<QString, QSize> pictures[] = {
        {artwork::background, {624, 452}},     {artwork::searchPanel, {377, 88}},
        {artwork::typePanel, {215, 121}},      {artwork::credits, {360, 240}},
        {artwork::helpBackground, {465, 565}}, {artwork::icon, {32, 32}},
    };
    for (const auto& [path, size] : pictures) {
        const QImage picture(path);
        ASSERT_FALSE(picture.isNull()) << path.toStdString();
        EXPECT_EQ(picture.size(), size) << path.toStdString();
    }
}

TEST(Artwork, IconHasSixteenColours) {
    const QImage icon(artwork::icon);
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            colours.insert(icon.pixel(x, y));
        }
    }
    EXPECT_LE(colours.size(), 16);
    EXPECT_GT(colours.size(), 4);
}

// The panel pictures cover the background's panels exactly; a mismatch would show as a seam.
TEST(Artwork, PanelPicturesMatchTheBackgroundUnderThem) {
    const QImage background = QImage(artwork::background).convertToFormat(QImage::Format_RGB32);
    const std::pair<QString, QPoint> panels[] = {{artwork::searchPanel, {11, 322}},
                                                 {artwork::typePanel, {396, 322}}};
    for (const auto& [path, place] : panels) {
        const QImage panel = QImage(path).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(background.copy(QRect(place, panel.size())), panel) << path.toStdString();
    }
}

TEST(Artwork, BackgroundLaysOutBannerFieldAndPanelHeaders) {
    const QImage background(artwork::background);
    EXPECT_EQ(background.pixelColor(40, 200), QColor(239, 209, 164)) << "tan field";
    EXPECT_EQ(background.pixelColor(450, 250), QColor(246, 233, 214)) << "panel body";
    const QColor header = background.pixelColor(450, 114);
    EXPECT_NEAR(header.red(), 230, 10);
    EXPECT_NEAR(header.green(), 172, 16);
    EXPECT_NEAR(header.blue(), 84, 20);
    EXPECT_GT(background.pixelColor(300, 50).red(), 2 * background.pixelColor(300, 50).green())
        << "crimson banner";
}

TEST(DesignFonts, BothDesignFamiliesResolveToTheInstalledStandIn) {
    for (const QString& family : {designSansSerif, designArial}) {
        EXPECT_EQ(QFontInfo(designFont(family, 9)).family(), installedSansFace)
            << family.toStdString();
    }
    // MS Sans Serif is set in a stand-in as wide as it, smaller than Arial at the same size.
    EXPECT_EQ(defaultDesignFont().pixelSize(), 10);
    EXPECT_EQ(designFont(designArial, 9.75).pixelSize(), 13);
}

}  // namespace
}  // namespace orvanta::gui
