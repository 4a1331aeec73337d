/*
 * Drives the Help and About windows with simulated clicks and keys, and checks their layout,
 * focus, lifetime and accessible names. The first tests look at the help text and at each window
 * built alone; the fixture's tests go through AuxiliaryWindows, whose help() and about() give null
 * once a closed window has been destroyed. That destruction is deferred, so a test calls
 * processDeferredDeletes() before it expects null. The last test runs the application's event loop
 * to see which close ends it.
 */
#include "ui/qt/AuxiliaryWindows.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "QtPrinting.h"

namespace orvanta::gui {
namespace {

// No event loop runs between the steps of most tests, and ordinary event processing at that level
// leaves deferred deletions waiting. Naming the event type forces them, and the null receiver
// means those of every object.
void processDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Both windows give their closing button the same object name, so one lookup serves both;
// findChild gives null when no child button has it.
QPushButton* closeButton(QWidget& window) {
    return window.findChild<QPushButton*>(QStringLiteral("Command1"));
}

TEST(HelpText, IsThirtyFourLinesEndedByCrLf) {
    const QString text = AyudaVentana::helpText();
    ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // A text that ends in its separator splits into one empty piece too many: 34 ended lines give
    // 35 pieces.
    lines.removeLast();
    ASSERT_EQ(lines.size(), 34);
    for (const QString& line : lines) {
        // The split took out the pairs only, so a CR or LF left inside a line was a lone one.
        EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
            << line.toStdString();
    }
    EXPECT_EQ(
        lines[0],
        QStringLiteral("La Orvanta en la Comunidad de Valdoria le permite consultar toda la "));
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[21], QStringLiteral("otras Comunidades Autónomas. "));
    EXPECT_EQ(
        lines[33],
        QStringLiteral(
            "la Guía (incluyendo la fecha de actualización de datos) en el menú Más Información."));
}

TEST(AyudaVentana, ShowsTheHelpTextInItsLayout) {
    AyudaVentana help;
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Ayuda"));
    EXPECT_EQ(help.size(), QSize(465, 609));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(help.minimumSize(), help.maximumSize());
    EXPECT_FALSE(help.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(help.windowFlags() & Qt::WindowCloseButtonHint);

    auto* text = help.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->geometry(), QRect(8, 120, 449, 457));
    // The editor gives its text back with a bare LF between lines, so the CR LF pairs are reduced
    // before comparing.
    EXPECT_EQ(text->toPlainText(),
              AyudaVentana::helpText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(text->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(text->palette().color(QPalette::Base), QColor(239, 209, 164));
    EXPECT_EQ(closeButton(help)->geometry(), QRect(152, 576, 161, 25));
    EXPECT_EQ(closeButton(help)->text(), QStringLiteral("Cerrar Ventana"));
    help.show();
    help.activateWindow();
    // The application's focus widget lies in the active window, so asking for it before activation
    // could give null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
    EXPECT_EQ(QApplication::focusWidget(), text);
    // An editable QPlainTextEdit keeps Tab as input by default; here the key has to move the focus
    // on, or the button could not be reached this way.
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), closeButton(help));
}

TEST(Acercade, HasNoTitleBarAndRepeatsTheCredits) {
    Acercade about;
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(about.windowType(), Qt::Tool);
    EXPECT_EQ(about.client()->size(), QSize(366, 271));
    EXPECT_EQ(dynamic_cast<PictureWidget*>(about.client())->backColour(), QColor(Qt::white));
    EXPECT_EQ(closeButton(about)->geometry(), QRect(48, 240, 273, 25));
    EXPECT_NE(about.findChild<QWidget*>(QStringLiteral("Picture1")), nullptr);
    // Qt clears this attribute on a parentless Tool window, so it has to be set explicitly;
    // without it an open About window would not keep the program running.
    EXPECT_TRUE(about.testAttribute(Qt::WA_QuitOnClose));
}

class AuxiliaryWindowsTest : public ::testing::Test {
  protected:
    AuxiliaryWindows windows;
};

TEST_F(AuxiliaryWindowsTest, ShowingTwiceKeepsOneWindowOfEachKind) {
    windows.showHelp();
    AyudaVentana* help = windows.help();
    windows.showHelp();
    windows.showAbout();
    Acercade* about = windows.about();
    windows.showAbout();
    EXPECT_EQ(windows.help(), help);
    EXPECT_EQ(windows.about(), about);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(about->isVisible());
    // Equal pointers would not reveal a second window that nobody holds; counting the
    // application's top-level widgets by type does.
    int helpWindows = 0;
    int aboutWindows = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        helpWindows += dynamic_cast<AyudaVentana*>(window) ? 1 : 0;
        aboutWindows += dynamic_cast<Acercade*>(window) ? 1 : 0;
    }
    EXPECT_EQ(helpWindows, 1);
    EXPECT_EQ(aboutWindows, 1);
    EXPECT_EQ(help->parentWidget(), nullptr);
    for (QWidget* window : {static_cast<QWidget*>(help), static_cast<QWidget*>(about)}) {
        const QPoint middle = window->screen()->availableGeometry().center();
        // The Manhattan length adds both offsets: 2 across and 4 down make 6 and pass, 3 and 4
        // make 7 and fail.
        EXPECT_LE((window->geometry().center() - middle).manhattanLength(), 6)
            << "centred, give or take a window frame";
    }
    EXPECT_FALSE(help->isModal());
}

TEST_F(AuxiliaryWindowsTest, CloseButtonsUnloadAndReopeningStartsAfresh) {
    windows.showHelp();
    auto* text = windows.help()->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    // Scrolling to the end leaves a trace: if the old window were merely hidden and shown again,
    // the value read after reopening would not be 0.
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
    QTest::mouseClick(closeButton(*windows.help()), Qt::LeftButton);
    processDeferredDeletes();
    EXPECT_EQ(windows.help(), nullptr);

    windows.showHelp();
    text = windows.help()->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    EXPECT_EQ(text->verticalScrollBar()->value(), 0);

    windows.showAbout();
    QTest::mouseClick(closeButton(*windows.about()), Qt::LeftButton);
    // Passes whether the window is already destroyed or only hidden and awaiting deletion; after
    // the deferred deletes only null will do.
    EXPECT_FALSE(windows.about() && windows.about()->isVisible());
    processDeferredDeletes();
    EXPECT_EQ(windows.about(), nullptr);
}

TEST_F(AuxiliaryWindowsTest, EscClosesEachWindowAsItsButtonDoes) {
    windows.showHelp();
    AyudaVentana* help = windows.help();
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    // The key goes to the child with the focus, not to the window, so that child must let Escape
    // through for the window to close.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(windows.help() && windows.help()->isVisible());
    processDeferredDeletes();
    EXPECT_EQ(windows.help(), nullptr);

    windows.showAbout();
    Acercade* about = windows.about();
    about->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(windows.about() && windows.about()->isVisible());
    processDeferredDeletes();
    EXPECT_EQ(windows.about(), nullptr);
}

// With the keyboard alone: Tab to the button of the Help window, whose text has the focus
// first; the About window's button has it already.
TEST_F(AuxiliaryWindowsTest, EnterOrReturnOnTheFocusedButtonClosesEachWindow) {
    // Qt reports the main keyboard's key as Key_Return and the keypad's as Key_Enter, so handling
    // one does not cover the other.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        windows.showHelp();
        AyudaVentana* help = windows.help();
        help->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), closeButton(*help));
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(windows.help() && windows.help()->isVisible()) << key;
        // Destroys the closed window now, so that the next key is tried on a new one.
        processDeferredDeletes();

        windows.showAbout();
        Acercade* about = windows.about();
        about->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(about));
        ASSERT_EQ(QApplication::focusWidget(), closeButton(*about));
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(windows.about() && windows.about()->isVisible()) << key;
        processDeferredDeletes();
    }
}

// A screen reader announces each as a window with its name, and reads the help as text.
TEST_F(AuxiliaryWindowsTest, BothWindowsAreNamedWindowsToAssistiveTechnology) {
    windows.showHelp();
    windows.showAbout();
    const std::pair<QWidget*, const char*> cases[] = {{windows.help(), "Ayuda"},
                                                      {windows.about(), "Acerca de"}};
    for (const auto& [window, name] : cases) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(shown, nullptr) << name;
        EXPECT_EQ(shown->role(), QAccessible::Window) << name;
        EXPECT_EQ(shown->text(QAccessible::Name), QString::fromUtf8(name));
    }
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(
        windows.help()->findChild<QPlainTextEdit*>(QStringLiteral("Text1")));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("Ayuda"));
    ASSERT_NE(text->textInterface(), nullptr);
    // The end offset is exclusive, so the character count as the end reads the whole text.
    const QString read = text->textInterface()->text(0, text->textInterface()->characterCount());
    EXPECT_TRUE(read.startsWith(QStringLiteral("La Orvanta en la Comunidad de Valdoria")));
    EXPECT_TRUE(read.contains(QStringLiteral("en el menú Más Información.")));
    // Other windows keep their own kinds: a message box stays an alert.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Orvanta"), QStringLiteral("texto"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&box)->role(), QAccessible::AlertMessage);
}

// The program's only exit: the event loop ends when the last window closes, whichever.
TEST_F(AuxiliaryWindowsTest, ProgramRunsUntilItsLastWindowCloses) {
    QWidget main;
    main.show();
    windows.showHelp();
    windows.showAbout();
    bool aboutClosed = false;
    // Fires only once exec() below is running. It closes every window but About; if that ended the
    // loop, the inner timer would not fire and aboutClosed would stay false.
    QTimer::singleShot(0, [&] {
        main.close();
        windows.help()->close();
        QTimer::singleShot(50, [&] {
            aboutClosed = true;
            QTest::mouseClick(closeButton(*windows.about()), Qt::LeftButton);
        });
    });
    // Keeps a failure from hanging the run: if the last close does not end the loop, this timer
    // does after 10 seconds, with exit code 1 and ranOut set.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool ranOut = false;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        ranOut = true;
        QApplication::exit(1);
    });
    watchdog.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(ranOut);
    EXPECT_TRUE(aboutClosed) << "the program ended while the About window was open";
}

}  // namespace
}  // namespace orvanta::gui
