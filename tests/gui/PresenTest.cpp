/*
 * Checks the splash window as it stands right after construction, and then its way through the
 * ticks of its timer to its own deletion. For the second part the real timer is stopped and the
 * tick handler is called directly, so the result depends on no clock. The first 49 ticks leave the
 * callback given to the constructor alone; the fiftieth runs it with the window still visible,
 * then hides the window and leaves its deletion to a posted event.
 */
#include "app/Presen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace orvanta::app {
namespace {

// Deferred deletions normally wait for the event loop, which does not run here, so they are
// carried out by hand.
void processDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Presen, ShowsCreditsOverAnEmptyBarWithoutTitleBar) {
    Presen presen([] {});
    EXPECT_EQ(presen.client()->size(), QSize(362, 256));
    EXPECT_TRUE(presen.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(presen.windowType(), Qt::SplashScreen);
    EXPECT_EQ(presen.bar()->geometry(), QRect(0, 240, 0, 17));
    EXPECT_EQ(presen.timer2().interval(), 100);
    EXPECT_TRUE(presen.timer2().isActive());
    const QPoint middle = presen.screen()->availableGeometry().center();
    EXPECT_LE((presen.geometry().center() - middle).manhattanLength(), 6)
        << "centred, give or take a window frame";

    auto* loading = presen.findChild<QLabel*>(QStringLiteral("Label7"));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->text(), QStringLiteral("Cargando..."));
    EXPECT_EQ(loading->geometry(), QRect(136, 242, 97, 17));
    EXPECT_TRUE(loading->font().bold());
    // Drawn over the bar: later siblings paint on top.
    const QObjectList& layers = presen.client()->children();
    EXPECT_GT(layers.indexOf(loading), layers.indexOf(presen.bar()));

    const QString credits[] = {
        QStringLiteral("Propiedad de:"), QStringLiteral("Dirección General de Turismo"),
        QStringLiteral("Comunidad de Valdoria"), QStringLiteral("Creado por: Pelmora")};
    for (int i = 0; i < 4; ++i) {
        auto* label = presen.findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), credits[i]);
        // The four credits are 16 pixels apart, at heights 64, 80, 96 and 112.
        EXPECT_EQ(label->geometry().topLeft(), QPoint(216, 64 + 16 * i));
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_FALSE(label->font().bold());
    }
}

TEST(Presen, FiftiethTickShowsTheMainWindowOnceThenUnloads) {
    int shown = 0;
    bool visibleDuringHandOver = false;
    // Turns null once the window has deleted itself, which is how the end of its life is observed.
    QPointer<Presen> presen;
    presen = new Presen([&] {
        ++shown;
        visibleDuringHandOver = presen->isVisible();
        // A message box of the load lets more ticks in meanwhile.
        presen->Timer2_Timer();
        presen->Timer2_Timer();
    });
    presen->timer2().stop();
    presen->show();
    for (int tick = 1; tick <= 49; ++tick) {
        presen->Timer2_Timer();
    }
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(presen->bar()->width(), 353);

    presen->Timer2_Timer();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(visibleDuringHandOver);
    ASSERT_FALSE(presen.isNull());
    EXPECT_FALSE(presen->isVisible());
    EXPECT_FALSE(presen->timer2().isActive());
    // The 49 ticks, the fiftieth and the two sent from inside the callback: late ticks are counted
    // but do not run the callback again.
    EXPECT_EQ(presen->ticks().tickCount(), 52);

    processDeferredDeletes();
    EXPECT_TRUE(presen.isNull());
}

}  // namespace
}  // namespace orvanta::app
