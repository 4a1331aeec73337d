#include "QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <algorithm>

#include "LineBreaks.h"
#include "MessageIconPicture.h"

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

// Qt sets a box's standard icon when the box shows, at one device pixel to the pixel: this
// box sets it again then at its device pixel ratio, keeping the icon's kind.
class SharpIconBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QPixmap sharp = sharpIcon();
        if (sharp.isNull()) {
            return;
        }
        for (QLabel* label : findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) {
                label->setPixmap(sharp);
            }
        }
    }

  private:
    QPixmap sharpIcon() const {
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        switch (icon()) {
            case QMessageBox::Question:
                return messageIconPicture(MessageIconKind::Question, size, devicePixelRatioF(),
                                          *this);
            case QMessageBox::Information:
                return messageIconPicture(MessageIconKind::Information, size, devicePixelRatioF(),
                                          *this);
            default:
                return {};
        }
    }
};

// A box as narrow as a short text would leave its title bar no room for the title ("Lista
// Impresa" under a title cut to "Imprimir Lis"). Window managers and Wayland's client-side
// decorations draw the title in a font of their own, often larger and bolder than the
// program's (Qt's own decoration in 14 pixels), centred over the whole bar and cut where
// the bar's buttons begin: the box is as wide as the title in such a font with the
// buttons' room on either side.
void keepRoomForTitle(QMessageBox& box, const QString& title) {
    constexpr int decorationTitlePixels = 14;
    constexpr int titleBarButtons = 90;
    QFont decoration = QApplication::font();
    decoration.setBold(true);
    decoration.setPixelSize(std::max(QFontInfo(decoration).pixelSize(), decorationTitlePixels));
    const int width = QFontMetrics(decoration).horizontalAdvance(title) + 2 * titleBarButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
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
    SharpIconBox box(qtIcon(icon), caption, QString(), choices, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(withQtLineBreaks(QString::fromStdString(text)));
    box.setDefaultButton(QMessageBox::Ok);
    labelButton(box, QMessageBox::Ok, QStringLiteral("Aceptar"));
    labelButton(box, QMessageBox::Cancel, QStringLiteral("Cancelar"));
    keepRoomForTitle(box, caption);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace orvanta::gui
