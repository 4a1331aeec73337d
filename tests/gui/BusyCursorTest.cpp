/*
 * Checks that overlapping long reads share one wait cursor, which goes only when as many reads
 * have ended as began.
 */
#include "ui/qt/BusyCursor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>

namespace orvanta::gui {
namespace {

// With no override set there is no cursor to ask, so the arrow stands for that case.
Qt::CursorShape overrideShape() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor == nullptr ? Qt::ArrowCursor : cursor->shape();
}

TEST(BusyCursor, ShowsWhileALongReadLastsAndGoesWithTheLastReadThatEnds) {
    BusyCursorWhileReading busy;
    busy.longReadBegan();
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    busy.longReadBegan();
    busy.longReadEnded();
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    busy.longReadEnded();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace orvanta::gui
