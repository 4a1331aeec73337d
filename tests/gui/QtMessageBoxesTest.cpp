/*
 * Checks what QtMessageBoxes puts on screen and what it answers, with no one at the keyboard. A
 * timer started before the blocking call finds the active modal box, copies its state into a
 * ShownBox and clicks a button. The call then returns, and the test compares both the copy and the
 * answer. A QApplication has to exist before these tests run.
 */
#include "ui/qt/QtMessageBoxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "QtPrinting.h"

namespace orvanta::gui {
namespace {

// A copy taken while the box is open. showAndAnswer assigns it from a braced list by position, so
// the order of the fields must match that list.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
    bool modal = false;
    QStringList captions;
    int width = 0;
};

// Shows a box through QtMessageBoxes and answers it with `press` once it is on screen.
MessageAnswer showAndAnswer(ShownBox& seen, QMessageBox::StandardButton press,
                            const std::string& title, const std::string& text,
                            MessageButtons buttons, MessageIcon icon) {
    // The timer has to start before show(), which blocks until the box is answered; the event loop
    // of the open box delivers the timeouts.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        seen = {box->windowTitle(), box->text(),    box->icon(), box->standardButtons(),
                box->textFormat(),  box->isModal(), {}};
        for (QAbstractButton* button : box->buttons()) {
            seen.captions.append(button->text());
        }
        seen.width = box->width();
        // The order of buttons differs between platforms; sorting lets a test expect one fixed
        // list.
        seen.captions.sort();
        // Stopped before the click so that no later timeout presses again, and deleted later
        // because the timer is still emitting the signal that runs this lambda.
        poll->stop();
        poll->deleteLater();
        box->button(press)->click();
    });
    poll->start();
    return QtMessageBoxes().show(title, text, buttons, icon);
}

TEST(QtMessageBoxes, ShowsTheThreeStylesWithTheirTextsExactly) {
    ShownBox seen;
    EXPECT_EQ(showAndAnswer(seen, QMessageBox::Ok, "Búsqueda",
                            "No hay coincidencias\rCombruebe el Filtrado por tipos de agencias",
                            MessageButtons::Ok, MessageIcon::None),
              MessageAnswer::Ok);
    EXPECT_EQ(seen.title, QStringLiteral("Búsqueda"));
    EXPECT_EQ(seen.text,
              QStringLiteral("No hay coincidencias\nCombruebe el Filtrado por tipos de agencias"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
    EXPECT_EQ(seen.captions, QStringList{QStringLiteral("Aceptar")});
    EXPECT_TRUE(seen.modal);

    EXPECT_EQ(showAndAnswer(seen, QMessageBox::Cancel, "Impresión", "¿Continuar?",
                            MessageButtons::OkCancel, MessageIcon::Question),
              MessageAnswer::Cancel);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(seen.captions, (QStringList{QStringLiteral("Aceptar"), QStringLiteral("Cancelar")}));

    // A carriage return with its line feed counts as one break: the two pairs become two newlines,
    // not four.
    EXPECT_EQ(showAndAnswer(seen, QMessageBox::Ok, "", "Fin\r\n\r\nde la impresión",
                            MessageButtons::Ok, MessageIcon::Information),
              MessageAnswer::Ok);
    EXPECT_EQ(seen.title, QStringLiteral("Orvanta"));
    EXPECT_EQ(seen.text, QStringLiteral("Fin\n\nde la impresión"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
}

TEST(QtMessageBoxes, ShowsMarkupInATextAsTyped) {
    ShownBox seen;
    showAndAnswer(seen, QMessageBox::Ok, "Búsqueda", "<b>Viajes</b> & Co", MessageButtons::Ok,
                  MessageIcon::None);
    // text() returns the same string in either format, so it is the format that shows the tags are
    // not interpreted; AutoText would take them for rich text.
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.text, QStringLiteral("<b>Viajes</b> & Co"));
}

// A short text under a longer title: the box leaves the title bar room for its title.
TEST(QtMessageBoxes, AreAtLeastAsWideAsTheirTitleAndTheTitleBarsButtons) {
    for (const char* title : {"Imprimir Listados", "Un título bastante más largo que su texto"}) {
        ShownBox seen;
        showAndAnswer(seen, QMessageBox::Ok, title, "Lista Impresa", MessageButtons::Ok,
                      MessageIcon::Information);
        const int titleWidth =
            QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromUtf8(title));
        EXPECT_GE(seen.width, titleWidth + 80) << title;
    }
}

}  // namespace
}  // namespace orvanta::gui
