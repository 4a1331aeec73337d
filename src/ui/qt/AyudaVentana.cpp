#include "AyudaVentana.h"

#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include "AccessibleInterfaces.h"
#include "Artwork.h"
#include "DesignColours.h"
#include "LineBreaks.h"
#include "PressOnEnter.h"
#include "Twips.h"
#include "WidgetColours.h"

namespace orvanta::gui {

AyudaVentana::AyudaVentana() : PictureWidget(artwork::helpBackground, colours::field) {
    installAccessibleInterfaces();
    setObjectName(QStringLiteral("AyudaVentana"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ayuda"));
    setFixedSize(pixels(6975), pixels(9135));

    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(twipsRect(120, 1800, 6735, 6855));
    text1_->setFrameShape(QFrame::NoFrame);
    text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Help to read, not to edit; it still takes the focus so that the keyboard scrolls it.
    text1_->setReadOnly(true);
    text1_->setTabChangesFocus(true);
    text1_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setColour(*text1_, QPalette::Base, colours::field);
    setColour(*text1_, QPalette::Text, Qt::black);
    text1_->setPlainText(withQtLineBreaks(helpText()));
    // A screen reader would otherwise announce an unnamed text box.
    text1_->setAccessibleName(QStringLiteral("Ayuda"));

    command1_ = new QPushButton(QStringLiteral("Cerrar Ventana"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(twipsRect(2280, 8640, 2415, 375));
    connect(command1_, &QPushButton::clicked, this, &AyudaVentana::Command1_Click);
    pressOnEnter(*command1_);
    // Esc closes the window as its button does.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, command1_, &QPushButton::click);

    setTabOrder(text1_, command1_);
    text1_->setFocus();
    fitIntoScreen();
}

// On a small or highly scaled screen the window would reach above the screen's top, its
// title and button out of reach: it loses height from the text box, which scrolls, and
// keeps its button at the same distance from its bottom.
void AyudaVentana::fitIntoScreen() {
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn) {
        return;
    }
    // The window's own height with the frame's margins, as centreOnScreen counts them.
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const int excess =
        height() + margins.top() + margins.bottom() - shownOn->availableGeometry().height();
    if (excess <= 0 || excess >= text1_->height()) {
        return;
    }
    setFixedSize(width(), height() - excess);
    text1_->resize(text1_->width(), text1_->height() - excess);
    command1_->move(command1_->x(), command1_->y() - excess);
}

void AyudaVentana::Command1_Click() {
    // Closing hides the window and then deletes it. Hiding it first would keep Qt from
    // ending the program when this was its last window.
    close();
}

QString AyudaVentana::helpText() {
    QFile file(artwork::helpText);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

}  // namespace orvanta::gui
