#include "QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "LineBreaks.h"

namespace orvanta::gui {

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Spanish captions and no icons, whatever the desktop's language and icon theme.
void labelButton(QMessageBox& box, QMessageBox::StandardButton which, const QString& caption) {
    if (QAbstractButton* button = box.button(which)) {
        button->setText(caption);
        button->setIcon(QIcon());
    }
}

}  // namespace

MessageAnswer QtMessageBoxes::show(const std::string& title, const std::string& text,
                                   MessageButtons buttons, MessageIcon icon) {
    const QMessageBox::StandardButtons choices = buttons == MessageButtons::OkCancel
                                                     ? QMessageBox::Ok | QMessageBox::Cancel
                                                     : QMessageBox::Ok;
    const QString caption =
        title.empty() ? QStringLiteral("Orvanta") : QString::fromStdString(title);
    // Kept above the window the user is working in, and centred on it.
    QMessageBox box(qtIcon(icon), caption, QString(), choices, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(withQtLineBreaks(QString::fromStdString(text)));
    box.setDefaultButton(QMessageBox::Ok);
    labelButton(box, QMessageBox::Ok, QStringLiteral("Aceptar"));
    labelButton(box, QMessageBox::Cancel, QStringLiteral("Cancelar"));
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace orvanta::gui
