#include "Acercade.h"

#include <QPushButton>
#include <QShortcut>

#include "AccessibleInterfaces.h"
#include "CreditPicture.h"
#include "PictureWidget.h"
#include "PressOnEnter.h"
#include "Twips.h"

namespace orvanta::gui {

Acercade::Acercade()
    : TitlelessWindow(Qt::Tool, new PictureWidget(QString(), Qt::white),
                      {pixels(5490), pixels(4065)}) {
    installAccessibleInterfaces();
    setObjectName(QStringLiteral("Acercade"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window would not keep the program running on its own; this one does.
    setAttribute(Qt::WA_QuitOnClose);
    // It shows no title; a screen reader names the window by the menu item that opens it.
    setAccessibleName(QStringLiteral("Acerca de"));
    addCreditPicture(*client());
    command1_ = new QPushButton(QStringLiteral("Cerrar Ventana"), client());
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(twipsRect(720, 3600, 4095, 375));
    connect(command1_, &QPushButton::clicked, this, &Acercade::Command1_Click);
    pressOnEnter(*command1_);
    // Esc closes the window as its button does.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, command1_, &QPushButton::click);
    command1_->setFocus();
}

void Acercade::Command1_Click() {
    // Closing hides the window and then deletes it. Hiding it first would keep Qt from
    // ending the program when this was its last window.
    close();
}

}  // namespace orvanta::gui
