// Spanish capitals keep their accents in the list and the brand box: every row and the
// box's field leave room above a capital's accent, at whatever scale the screen has.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QTest>
#include <optional>

#include "ui/PrincipalControls.h"
#include "ui/qt/AuxiliaryWindows.h"
#include "ui/qt/PrincipalWindow.h"

namespace orvanta::gui {
namespace {

// The device-pixel rows of `image` that hold ink: a pixel much darker than the field.
struct InkRows {
    int top = 0;
    int bottom = -1;
    int height() const { return bottom - top + 1; }
};

std::optional<InkRows> inkRows(const QImage& image) {
    std::optional<InkRows> ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (!ink) {
                    ink = InkRows{y, y};
                }
                ink->bottom = y;
                break;
            }
        }
    }
    return ink;
}

// `text` drawn in `font` with room all round, at `pixelRatio`: all of its ink.
InkRows unclippedInk(const QString& text, const QFont& font, qreal pixelRatio) {
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 20, 4 * metrics.height());
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(10, 2 * metrics.height()), text);
    painter.end();
    return inkRows(image).value();
}

// The ink of `text` where `view` shows it in `row`: whole when it is as high as the text
// drawn freely and a clear pixel row is left above it, where a clip would cut.
void expectRowWhole(QAbstractItemView& view, int row, const QString& text, const char* where) {
    const QRect rowRect = view.visualRect(view.model()->index(row, 0));
    const qreal ratio = view.devicePixelRatioF();
    const QImage shown = view.viewport()->grab(rowRect).toImage();
    const std::optional<InkRows> ink = inkRows(shown);
    ASSERT_TRUE(ink) << where << ": nothing drawn";
    const InkRows whole = unclippedInk(text, view.font(), ratio);
    EXPECT_GE(ink->top, 1) << where << ": the accent touches the row's top";
    EXPECT_GE(ink->height(), whole.height())
        << where << ": " << ink->height() << " of " << whole.height() << " device pixels";
}

class AccentRoomTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // No row selected: the rows are black on the field. The combo box's list highlights
        // its current item, the first, so its second one is looked at.
        controls.List1.addItem(GetParam());
        controls.List1.addItem("Viajes");
        controls.Combo1.addItem(GetParam());
        controls.Combo1.addItem(GetParam());
        controls.Combo1.setIndex(0);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QString text() const { return QString::fromUtf8(GetParam()); }

    ui::PrincipalControls controls;
    AuxiliaryWindows auxiliary;
    PrincipalWindow window{controls, auxiliary};
};

TEST_P(AccentRoomTest, ListRowsHoldTheAccentsWhole) {
    auto* list = qobject_cast<QListView*>(window.widgetFor("List1"));
    expectRowWhole(*list, 0, text(), "List1");
}

TEST_P(AccentRoomTest, TheBrandBoxsListAndFieldHoldTheAccentsWhole) {
    auto* combo = qobject_cast<QComboBox*>(window.widgetFor("Combo1"));
    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo->view()->window()));
    expectRowWhole(*combo->view(), 1, text(), "Combo1's list");
    combo->hidePopup();

    QLineEdit* field = combo->lineEdit();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->text(), text());
    const std::optional<InkRows> ink = inkRows(field->grab().toImage());
    ASSERT_TRUE(ink);
    const InkRows whole = unclippedInk(text(), field->font(), field->devicePixelRatioF());
    EXPECT_GE(ink->top, 1) << "Combo1's field";
    EXPECT_GE(ink->height(), whole.height()) << "Combo1's field";
}

INSTANTIATE_TEST_SUITE_P(SpanishCapitals, AccentRoomTest,
                         ::testing::Values("ÁGUILA", "Águila", "ÉBANO", "ÍNDICO", "ÓRBITA", "ÚBEDA",
                                           "ÑANDÚ", "ÁÉÍÓÚÑ"));

}  // namespace
}  // namespace orvanta::gui
