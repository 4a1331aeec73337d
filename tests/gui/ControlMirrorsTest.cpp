// The list and combo box widgets over bare controls: a widget shows the control's items
// whenever they change, even for items as many as before.
#include "ui/qt/ControlMirrors.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>
#include <utility>

namespace orvanta::gui {
namespace {

// Replaces the whole list through setItems in one step. The items come by value, so a braced list
// in a test can be moved on into the TextsView.
void replaceItems(ui::ListControl& list, TextList items) {
    list.setItems(TextsView(std::move(items)));
}

// Reads column 0 of the model, so a test compares what the widget is given to show and not what
// the control holds. An empty model gives an empty list.
QStringList shownRows(const QAbstractItemModel& model) {
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        shown.append(model.index(row, 0).data().toString());
    }
    return shown;
}

// Counts from 0: numbered("Agencia ", 200) ends with "Agencia 199". Two prefixes with one count
// give lists of equal length and different texts.
TextList numbered(const std::string& prefix, int count) {
    TextList items;
    for (int row = 0; row < count; ++row) {
        items.push_back(prefix + std::to_string(row));
    }
    return items;
}

// Whether a widget was drawn since it was last asked.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    bool drawnAgain() {
        // The exchange reads and resets the flag in one step, so a paint counts for one call. A
        // paint from before the call is enough; without one the wait gives up after 1000 ms.
        return QTest::qWaitFor([this] { return std::exchange(painted_, false); }, 1000);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Or-ed in, so that a later event of another kind does not erase a paint already seen.
        painted_ = painted_ || event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }

  private:
    bool painted_ = false;
};

class ListBoxMirrorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes first because rows() dereferences the view's model, and a bare QListView has none.
        mirror(list, view);
        view.resize(200, 100);
        view.show();
        // A window that is not exposed gets no paint events, and drawnAgain() would time out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    QStringList rows() { return shownRows(*view.model()); }

    // Declared before the view, so the view is destroyed first and the control outlives it.
    ui::ListBox list{"List1"};
    QListView view;
};

TEST_F(ListBoxMirrorTest, AListReplacedByOneAsLongShowsTheNewRows) {
    // The viewport is watched because a scroll area draws its rows there and not on itself.
    PaintWatch viewport(*view.viewport());
    replaceItems(list, {"Sol", "Mar", "Nieve"});
    EXPECT_EQ(rows(), QStringList({"Sol", "Mar", "Nieve"}));
    EXPECT_TRUE(viewport.drawnAgain());
    // Three rows again: a mirror that compared only the counts, 3 and 3, would leave the old
    // texts.
    replaceItems(list, {"Luna", "Río", "Cielo"});
    EXPECT_EQ(rows(), QStringList({"Luna", "Río", "Cielo"}));
    EXPECT_TRUE(viewport.drawnAgain()) << "the rows on screen are the new ones";
    list.addItem("Tierra");
    EXPECT_EQ(rows(), QStringList({"Luna", "Río", "Cielo", "Tierra"}));
    list.clear();
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(ListBoxMirrorTest, TheViewSelectsTheControlsRowAndNewRowsShowFromTheTop) {
    replaceItems(list, numbered("Agencia ", 200));
    list.setIndex(150);
    EXPECT_EQ(view.currentIndex().row(), 150);
    EXPECT_EQ(view.selectionModel()->selectedIndexes(), QModelIndexList{view.currentIndex()});
    EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(view.currentIndex())))
        << "scrolled to the selected row";
    // The return to 0 checked below proves something only if the bar had moved.
    ASSERT_GT(view.verticalScrollBar()->value(), 0);

    replaceItems(list, numbered("Oficina ", 200));
    EXPECT_EQ(rows().front(), QStringLiteral("Oficina 0"));
    EXPECT_EQ(rows().back(), QStringLiteral("Oficina 199"));
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    EXPECT_FALSE(view.selectionModel()->hasSelection());
}

TEST_F(ListBoxMirrorTest, AClickedRowReachesTheControlOnceAndStaysSelected) {
    replaceItems(list, {"Sol", "Mar", "Nieve"});
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    const QModelIndex second = view.model()->index(1, 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(second).center());
    EXPECT_EQ(list.index(), 1);
    // The selection that follows the control must not come back to it as a second click.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view.selectionModel()->selectedIndexes(), QModelIndexList{second});
}

// Locked or not.
class ComboBoxMirrorTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // With a locked control lineEdit() is null, and the last check of the test below is
        // skipped.
        box.setEditable(!combo.locked());
        mirror(combo, box);
    }

    ui::ComboBox combo{"Combo1", GetParam()};
    QComboBox box;
};

TEST_P(ComboBoxMirrorTest, AListReplacedByOneAsLongShowsTheNewItems) {
    replaceItems(combo, {" 2 Marcas", "Sol", "Nieve"});
    combo.setIndex(0);
    EXPECT_EQ(shownRows(*box.model()), QStringList({" 2 Marcas", "Sol", "Nieve"}));
    EXPECT_EQ(box.currentText(), QStringLiteral(" 2 Marcas"));

    replaceItems(combo, {" 2 Marcas", "Luna", "Río"});
    EXPECT_EQ(shownRows(*box.model()), QStringList({" 2 Marcas", "Luna", "Río"}));
    // The first item has the same text as before, yet the replacement leaves none chosen.
    EXPECT_EQ(box.currentIndex(), -1);
    combo.setIndex(2);
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(box.currentText(), QStringLiteral("Río"));
    if (QLineEdit* field = box.lineEdit()) {
        EXPECT_EQ(field->text(), QStringLiteral("Río"));
    }
}

INSTANTIATE_TEST_SUITE_P(LockedAndEditable, ComboBoxMirrorTest, ::testing::Bool(),
                         [](const auto& paramInfo) {
                             return paramInfo.param ? "Locked" : "Editable";
                         });

}  // namespace
}  // namespace orvanta::gui
