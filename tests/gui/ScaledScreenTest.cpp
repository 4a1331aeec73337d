// On a screen with two device pixels to the design pixel, the window keeps its layout in
// design pixels and is drawn at twice the size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "ui/PrincipalControls.h"
#include "ui/qt/Acercade.h"
#include "ui/qt/AuxiliaryWindows.h"
#include "ui/qt/PictureWidget.h"
#include "ui/qt/PrincipalWindow.h"
#include "ui/qt/QtMessageBoxes.h"

namespace orvanta::gui {
namespace {

TEST(ScaledScreen, LayoutScalesWithTheDevicePixelRatio) {
    ui::PrincipalControls controls;
    AuxiliaryWindows auxiliary;
    PrincipalWindow window(controls, auxiliary);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.devicePixelRatio(), 2.0);

    EXPECT_EQ(window.centralWidget()->size(), QSize(624, 452));
    EXPECT_EQ(window.widgetFor("List1")->geometry(), QRect(64, 104, 233, 171));
    const QImage drawn = window.centralWidget()->grab().toImage();
    EXPECT_EQ(drawn.size(), QSize(1248, 904));
    // The tan field left of the list, in device pixels.
    EXPECT_EQ(drawn.pixelColor(2 * 20, 2 * 250), QColor(239, 209, 164));
}

// 609 design pixels of Help window on a screen 512 high: the window starts at the top of
// the free area and is as high as it, the text box shorter by as much, the button as far
// from the bottom as designed, and the text scrolls.
TEST(ScaledScreen, TheHelpWindowFitsOnTheScreen) {
    AuxiliaryWindows auxiliary;
    auxiliary.showHelp();
    AyudaVentana* help = auxiliary.help();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    const QRect area = help->screen()->availableGeometry();
    ASSERT_EQ(area.height(), 512);
    EXPECT_TRUE(area.contains(help->frameGeometry())) << "frame within the screen";
    EXPECT_EQ(help->frameGeometry().top(), area.top());
    EXPECT_EQ(help->height(), 512);
    EXPECT_EQ(help->width(), 465);
    const int excess = 609 - 512;
    auto* text = help->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    EXPECT_EQ(text->geometry(), QRect(8, 120, 449, 457 - excess));
    auto* close = help->findChild<QPushButton*>(QStringLiteral("Command1"));
    EXPECT_EQ(close->geometry(), QRect(152, 576 - excess, 161, 25));
    EXPECT_EQ(help->height() - close->geometry().bottom(), 609 - QRect(152, 576, 161, 25).bottom());
    EXPECT_GT(text->verticalScrollBar()->maximum(), 0);
}

// The credits picture of the splash and About windows, drawn from the picture made at twice
// the resolution: as many distinct pixels as device pixels, not each design pixel doubled.
TEST(ScaledScreen, TheCreditsPictureIsDrawnAtTheDevicePixelRatio) {
    Acercade about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    auto* picture = about.findChild<PictureWidget*>(QStringLiteral("Picture1"));
    ASSERT_NE(picture, nullptr);
    const QPixmap sharp = picture->pictureAt(picture->devicePixelRatioF());
    EXPECT_EQ(sharp.size(), QSize(720, 480));
    EXPECT_EQ(sharp.deviceIndependentSize().toSize(), QSize(360, 240));

    const QImage drawn = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), QSize(722, 482));
    // Left of the credit labels, which start 216 design pixels in.
    const QRect picturePart(0, 0, 420, 480);
    EXPECT_EQ(drawn.copy(picturePart),
              sharp.toImage().convertToFormat(QImage::Format_RGB32).copy(picturePart));
    // Blown up from the 360 x 240 picture, every 2 x 2 block would be of one colour.
    int blocksOfTwoColours = 0;
    for (int y = 0; y < 480; y += 2) {
        for (int x = 0; x < 420; x += 2) {
            blocksOfTwoColours += drawn.pixel(x, y) != drawn.pixel(x + 1, y + 1) ? 1 : 0;
        }
    }
    EXPECT_GT(blocksOfTwoColours, 1000);
}

// How many 2 x 2 blocks of `image` hold more than one colour: none when every pixel of a
// picture drawn at one device pixel to the pixel was doubled.
int blocksOfTwoColours(const QImage& image) {
    int count = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            count += corner != image.pixel(x + 1, y) || corner != image.pixel(x, y + 1) ||
                             corner != image.pixel(x + 1, y + 1)
                         ? 1
                         : 0;
        }
    }
    return count;
}

// The icon of a message box as it shows, taken once the box is on screen; the box is
// then answered.
QPixmap shownIcon(MessageIcon icon) {
    QPixmap shown;
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) {
                shown = label->pixmap();
            }
        }
        poll->stop();
        poll->deleteLater();
        box->button(QMessageBox::Ok)->click();
    });
    poll->start();
    QtMessageBoxes().show("Impresión", "Lista Impresa", MessageButtons::Ok, icon);
    return shown;
}

TEST(ScaledScreen, MessageBoxIconsAreDrawnAtTheDevicePixelRatio) {
    for (const MessageIcon icon : {MessageIcon::Information, MessageIcon::Question}) {
        const QPixmap shown = shownIcon(icon);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.devicePixelRatio(), 2.0);
        EXPECT_EQ(shown.size(), 2 * shown.deviceIndependentSize().toSize());
        EXPECT_GT(blocksOfTwoColours(shown.toImage()), 20);
    }
}

}  // namespace
}  // namespace orvanta::gui
