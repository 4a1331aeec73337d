// The program's windows on a Wayland compositor through Qt's Wayland plugin: the main
// window starts on a directory and takes typed and clicked input, the Help and About
// windows open from the menu, and the list prints with its closing box, whose
// title the compositor's decoration shows whole. With ORVANTA_SCREENSHOT_DIR set, the
// compositor's screenshot tool saves the screen while that box shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "QtPrinting.h"
#include "app/PrincipalSession.h"
#include "print/qt/PdfSurface.h"
#include "ui/WindowFixture.h"

namespace orvanta::gui {
namespace {

struct ShownBox {
    QString title;
    int width = 0;
    QMargins frame;
};

// The compositor's screenshot client writes into the current directory. The compositor
// takes it at its next repaint, so `shown` is drawn again meanwhile.
void saveScreenshot(QWidget& shown) {
    const QString folder = qEnvironmentVariable("ORVANTA_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        return;
    }
    QProcess screenshooter;
    screenshooter.setWorkingDirectory(folder);
    screenshooter.start(QStringLiteral("weston-screenshooter"), {});
    for (int wait = 0; wait < 200 && screenshooter.state() != QProcess::NotRunning; ++wait) {
        shown.update();
        QTest::qWait(50);
    }
    screenshooter.kill();
    screenshooter.waitForFinished();
}

// Presses `button` of the next message box once it is on screen, after noting it.
void answerNextBox(ShownBox& seen) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        // The decoration is drawn once the box has its size.
        QTest::qWait(300);
        seen = {box->windowTitle(), box->width(), box->windowHandle()->frameMargins()};
        saveScreenshot(*box);
        box->button(QMessageBox::Ok)->click();
    });
    poll->start();
}

class WaylandSessionTest : public orvanta::testing::WindowTest {
  protected:
    void SetUp() override { writeDirectory(orvanta::testing::sampleAgencies()); }

    QString printed = QDir(QString::fromStdString(directory.path().string()))
                          .filePath(QStringLiteral("lista.pdf"));
    std::unique_ptr<PaintedSurface> pdf = makePdfSurface(printed);
};

TEST_F(WaylandSessionTest, StartsTakesInputShowsHelpAndAboutAndPrints) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    app::PrincipalSession session(jet, *pdf);
    session.show();
    PrincipalWindow& view = session.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    auto* text = qobject_cast<QLineEdit*>(view.widgetFor("Text2"));
    QTest::mouseClick(text, Qt::LeftButton);
    QTest::keyClicks(text, QStringLiteral("garcia"));
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(session.principal().controls().Label9.caption(), "Encontradas 3 agencias.");
    auto* list = qobject_cast<QListView*>(view.widgetFor("List1"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(session.principal().controls().NombreAgencia.caption(), "GARCIA TOURS");

    // A compositor without a seat activates no window, so shortcuts cannot reach one:
    // the menu's items open the windows.
    view.findChild<QAction*>(QStringLiteral("Ayuda"))->trigger();
    ASSERT_NE(session.auxiliaryWindows().help(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(session.auxiliaryWindows().help()));
    session.auxiliaryWindows().help()->close();
    view.findChild<QAction*>(QStringLiteral("Acerca"))->trigger();
    ASSERT_NE(session.auxiliaryWindows().about(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(session.auxiliaryWindows().about()));
    session.auxiliaryWindows().about()->close();
    QTest::qWait(500);  // for the screenshot: the compositor fades a closed window out

    ShownBox seen;
    answerNextBox(seen);
    QTest::mouseClick(view.widgetFor("Command2"), Qt::LeftButton);
    EXPECT_EQ(seen.title, QStringLiteral("Imprimir Listados"));
    EXPECT_TRUE(QFile::exists(printed));
    // Qt's decoration centres the title over the whole bar in a 14-pixel font, its buttons
    // on the right: the title's right half must end before them.
    QFont decorationFont = QApplication::font();
    decorationFont.setPixelSize(14);
    const int titleWidth = QFontMetrics(decorationFont).horizontalAdvance(seen.title);
    constexpr int buttons = 3 * 27 + 5;
    const int barWidth = seen.width + seen.frame.left() + seen.frame.right();
    EXPECT_GE(barWidth / 2 - titleWidth / 2, buttons + seen.frame.right())
        << "a box " << seen.width << " pixels wide cuts its title of " << titleWidth;
}

}  // namespace
}  // namespace orvanta::gui
