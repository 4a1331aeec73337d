// On a screen with two device pixels to the design pixel, the window keeps its layout in
// design pixels and is drawn at twice the size.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "AuxiliaryWindows.h"
#include "PrincipalControls.h"
#include "PrincipalWindow.h"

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

}  // namespace
}  // namespace orvanta::gui
