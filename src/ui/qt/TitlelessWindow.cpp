/*
 * Surrounds the client widget with a line one pixel wide and fixes the outer size to match: a 400
 * by 300 client makes a 402 by 302 window.
 */
#include "TitlelessWindow.h"

namespace orvanta::gui {

TitlelessWindow::TitlelessWindow(Qt::WindowType kind, QWidget* client, QSize clientSize)
    : QFrame(nullptr, kind | Qt::FramelessWindowHint), client_(client) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    client_->setParent(this);
    client_->setGeometry(QRect(QPoint(lineWidth(), lineWidth()), clientSize));
    setFixedSize(clientSize + QSize(2 * lineWidth(), 2 * lineWidth()));
}

}  // namespace orvanta::gui
