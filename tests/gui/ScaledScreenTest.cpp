// On a screen with two device pixels to the design pixel, the window keeps its layout in
// design pixels and is drawn at twice the size.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTest>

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

}  // namespace
}  // namespace orvanta::gui
