// The model of a list or combo box's items under Qt's own checks of the model contract,
// through every way the control's items change.
#include "ui/qt/ListControlModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace orvanta::gui {
namespace {

// Collects what the model tester reports; in its warning mode it only logs.
class ModelTesterReports {
  public:
    // The handler is global to the process, so the one in place before is kept to be put back. The
    // collected reports are static too and are cleared here, or the second control would start
    // with those of the first.
    ModelTesterReports() : previous_(qInstallMessageHandler(collect)) { reports().clear(); }
    ~ModelTesterReports() { qInstallMessageHandler(previous_); }
    // A copy would put the previous handler back a second time when it ended.
    ModelTesterReports(const ModelTesterReports&) = delete;
    ModelTesterReports& operator=(const ModelTesterReports&) = delete;

    static QStringList& reports() {
        // Static because a Qt message handler is a plain function pointer, with no object to
        // reach.
        static QStringList collected;
        return collected;
    }

  private:
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        // Debug messages and those of other categories are dropped here, not passed on to the
        // previous handler.
        if (type != QtDebugMsg && QLatin1String(context.category) == "qt.modeltest") {
            reports().append(text);
        }
    }
    QtMessageHandler previous_;
};

TextList numbered(const std::string& prefix, int count) {
    TextList items;
    for (int row = 0; row < count; ++row) {
        items.push_back(prefix + std::to_string(row));
    }
    return items;
}

TEST(ListControlModelTest, KeepsTheModelContractThroughEveryChangeOfTheItems) {
    ui::ComboBox combo{"Combo1", false};
    combo.addItem("Todas las Marcas");
    ui::ListBox list{"List1"};
    list.addItem("Viajes Sol");
    for (ui::ListControl* control : {static_cast<ui::ListControl*>(&combo), &list}) {
        ListControlModel model(*control);
        // Declared before the tester, so it is already collecting when the tester is built and
        // still is when the tester ends.
        const ModelTesterReports reported;
        const QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::Warning);
        // The order matters, since each change starts from the items the last one left: from 1
        // item to 2, to 302, still 302 with one chosen, then 0, 0 again and 40.
        const std::pair<const char*, std::function<void()>> changes[] = {
            {"one item added", [&] { control->addItem("GARCIA TOURS"); }},
            {"many added at once", [&] { control->addItems(numbered("Agencia ", 300)); }},
            {"an item chosen", [&] { control->setIndex(2); }},
            {"emptied", [&] { control->clear(); }},
            {"emptied again", [&] { control->clear(); }},
            {"replaced by shared items",
             [&] { control->setItems(TextsView(numbered("Marca ", 40))); }},
        };
        for (const auto& [change, apply] : changes) {
            apply();
            // The model keeps its old rows until this call, so it has to come before the
            // comparisons.
            model.showChangedItems();
            EXPECT_EQ(model.rowCount(), control->listCount()) << change;
            for (int row = 0; row < model.rowCount(); ++row) {
                EXPECT_EQ(model.index(row, 0).data().toString().toStdString(), control->item(row))
                    << change;
            }
            EXPECT_TRUE(ModelTesterReports::reports().isEmpty())
                << control->name() << ", " << change << ": "
                << ModelTesterReports::reports().join(QLatin1Char('\n')).toStdString();
        }
    }
}

// A view may ask for a row it still knows while the control already has fewer.
TEST(ListControlModelTest, ARowTheControlNoLongerHasReadsAsNothingUntilShown) {
    ui::ListBox list{"List1"};
    list.addItems(numbered("Agencia ", 3));
    ListControlModel model(list);
    list.clear();
    // The model still counts 3 rows while the control has none, so index(2, 0) is valid and points
    // to an item that is gone.
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_FALSE(model.index(2, 0).data().isValid());
    // True when there was a change to show; the second call below finds none and gives false.
    EXPECT_TRUE(model.showChangedItems());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.showChangedItems());
}

}  // namespace
}  // namespace orvanta::gui
