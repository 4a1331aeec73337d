#include "BusyCursor.h"

#include <QApplication>
#include <QCursor>

namespace orvanta::gui {

// The application's override cursors form a stack: a read within a read is undone in turn.
void BusyCursorWhileReading::longReadBegan() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void BusyCursorWhileReading::longReadEnded() {
    QApplication::restoreOverrideCursor();
}

}  // namespace orvanta::gui
