// The main window's widgets over the headless window on a real directory file: what the
// user does with a widget reaches the controls, and what the handlers do to the controls
// shows in the widgets.
#include "ui/qt/PrincipalWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

#include "QtPrinting.h"
#include "ui/WindowFixture.h"
#include "ui/qt/PictureWidget.h"

namespace orvanta::gui {
namespace {

using ::testing::ElementsAre;

// Puts the real window over the controls of the base fixture. Tests act at one end and check at
// the other: a mouse or key event on a widget must change its control, and a control changed by a
// handler must change its widget. The helpers look widgets up by the name of their control, so one
// name serves both ends.
class PrincipalWindowTest : public orvanta::testing::WindowTest {
  protected:
    void SetUp() override {
        // The view is a member and exists before the sample is loaded, so what the load does to
        // the controls has to reach widgets that are already there.
        loadSample();
        view.show();
        view.activateWindow();
        // Without an active window QApplication::focusWidget() is null, and the tests that send
        // keys to it or ask for the focused control could not work.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    template <class Widget = QWidget>
    Widget* widget(const char* name) {
        // A missing widget and one of another kind both come out null. The expectation reports the
        // name but does not stop the test, so a caller that must not go on with null has to assert
        // on the result.
        auto* found = dynamic_cast<Widget*>(view.widgetFor(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The texts a list or combo box widget shows, row by row.
    QStringList rows(const char* name) {
        QStringList shown;
        // Taken from the model the widget shows and not from the control, so that comparing with
        // the control's items has two separate sides.
        const QAbstractItemModel* items = itemsShownBy(widget(name));
        for (int row = 0; row < items->rowCount(); ++row) {
            shown.append(items->index(row, 0).data().toString());
        }
        return shown;
    }
    static const QAbstractItemModel* itemsShownBy(QWidget* shown) {
        if (auto* combo = qobject_cast<QComboBox*>(shown)) {
            return combo->model();
        }
        // Whatever is not a combo box is taken for a list view; a widget of a third kind must not
        // be passed in.
        return qobject_cast<QListView*>(shown)->model();
    }
    QItemSelectionModel* selectionOf(const char* list) {
        return widget<QListView>(list)->selectionModel();
    }
    static QStringList qt(const std::vector<std::string>& items) {
        QStringList converted;
        for (const std::string& item : items) {
            converted.append(QString::fromStdString(item));
        }
        return converted;
    }
    static QStringList qt(const TextList& items) {
        QStringList texts;
        for (const std::string_view item : items) {
            // The length is passed along because a string_view need not end in a null character.
            texts.append(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
        }
        return texts;
    }
    // The control a focused widget belongs to, by name: a combo box's field counts as it.
    std::string focusedControl() {
        // Climbs from the focused widget through its parents and stops at the first one that
        // belongs to a control. The field inside an editable combo box matches no control, but its
        // parent does; a button inside a picture is found before the picture is.
        for (QWidget* focused = QApplication::focusWidget(); focused;
             focused = focused->parentWidget()) {
            for (ui::Control* control : c.all()) {
                if (view.widgetFor(control->name()) == focused) {
                    return control->name();
                }
            }
        }
        // Also the answer when nothing has the focus, as the loop then does not run at all.
        return "(none)";
    }
    void click(const char* name) {
        QWidget* target = widget(name);
        // On the indicator or the text, where a button takes clicks.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
    }
    // Does not scroll: the click goes to the place the row has in the viewport, so the row must
    // already be in view.
    void clickRow(int row) {
        auto* list = widget<QListView>("List1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    // Picks `row` in the combo box's drop-down list with the keyboard, as a user can.
    void chooseFromList(const char* name, int row) {
        auto* combo = widget<QComboBox>(name);
        combo->showPopup();
        QAbstractItemView* popup = combo->view();
        // Only highlights the row in the popup. The Return key after it is what makes the choice,
        // also when the row is the one the box already shows.
        popup->setCurrentIndex(popup->model()->index(row, 0));
        QTest::keyClick(popup, Qt::Key_Return);
    }
    // Looks the row up by text, so tests do not depend on the order of the brands. An unknown
    // brand gives the number of items, one past the last row.
    int brandIndex(const std::string& brand) {
        const std::vector<std::string> brands = items(c.Combo1);
        return static_cast<int>(std::find(brands.begin(), brands.end(), brand) - brands.begin());
    }
    // True only if all six widgets agree with the argument. A mixture gives false for both values,
    // so a check for false is not the opposite of a check for true.
    bool filterWidgetsEnabled(bool enabled) {
        const std::initializer_list<const char*> names{"OCualquiera", "OMayMin",    "OMin",
                                                       "OMay",        "CBValdoria", "CBOtras"};
        return std::ranges::all_of(
            names, [&](const char* name) { return widget(name)->isEnabled() == enabled; });
    }

    // Declared before the view, so it is ready when the view's constructor receives it and is
    // destroyed after the view.
    AuxiliaryWindows auxiliary;
    PrincipalWindow view{c, auxiliary};
};

TEST_F(PrincipalWindowTest, ClientAreaKeepsItsDesignSizeBelowTheMenuBar) {
    EXPECT_EQ(view.centralWidget()->size(), QSize(624, 452));
    EXPECT_EQ(view.centralWidget()->y(), view.menuBar()->height());
    // The height of the menu bar depends on style and font, so it is measured; only the 452 pixels
    // below it are fixed.
    EXPECT_EQ(view.size(), QSize(624, 452 + view.menuBar()->height()));
    // Equal limits are what keep the user from resizing the window.
    EXPECT_EQ(view.minimumSize(), view.maximumSize());
    // The mask holds both hints, so the result is false only when neither of them is set.
    EXPECT_FALSE(view.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(view.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(view.windowTitle(),
              QStringLiteral("Orvanta - Dirección General de Turismo - Comunidad de Valdoria"));
    EXPECT_FALSE(view.windowIcon().isNull());
    const QPoint middle = view.screen()->availableGeometry().center();
    // The Manhattan length adds both distances: 3 pixels across and 3 down make 6 and still pass,
    // 4 and 3 do not.
    EXPECT_LE((view.geometry().center() - middle).manhattanLength(), 6)
        << "centred, give or take a window frame";
}

// Each instance has the plain signature bool(const QWidget*), so the table below can hold the
// expected kind of a widget as a function pointer.
template <class Widget>
bool isA(const QWidget* shown) {
    return dynamic_cast<const Widget*>(shown) != nullptr;
}

// Every control that shows, with its widget's kind, its place in pixels and its container;
// the hidden result columns have no widget.
TEST_F(PrincipalWindowTest, ControlsSitAtTheirPlacesInPixels) {
    // The geometry counts from the container's corner, as QWidget::geometry() does. Label10 at (7,
    // 2) inside Picture1 at (11, 322) is therefore at (18, 324) of the client area.
    struct Case {
        const char* name;
        QRect geometry;
        const char* container;
        bool (*shownAs)(const QWidget*);
    };
    const Case cases[] = {
        {"Label4", {8, 104, 49, 17}, "client", isA<QLabel>},
        {"List1", {64, 104, 233, 171}, "client", isA<QListView>},
        {"Label9", {64, 276, 232, 13}, "client", isA<QLabel>},
        {"Label5", {16, 296, 41, 17}, "client", isA<QLabel>},
        {"Combo1", {64, 293, 233, 21}, "client", isA<QComboBox>},
        {"Picture1", {11, 322, 377, 88}, "client", isA<PictureWidget>},
        {"Label10", {7, 2, 113, 17}, "Picture1", isA<QLabel>},
        {"Label1", {8, 20, 81, 17}, "Picture1", isA<QLabel>},
        {"Text2", {88, 20, 145, 19}, "Picture1", isA<QLineEdit>},
        {"Command1", {88, 41, 145, 20}, "Picture1", isA<QPushButton>},
        {"Command5", {88, 64, 145, 20}, "Picture1", isA<QPushButton>},
        {"Label2", {240, 20, 17, 17}, "Picture1", isA<QLabel>},
        {"Option1", {264, 20, 109, 17}, "Picture1", isA<QRadioButton>},
        {"Option2", {264, 36, 97, 17}, "Picture1", isA<QRadioButton>},
        {"Option3", {264, 52, 89, 17}, "Picture1", isA<QRadioButton>},
        {"Option4", {264, 68, 89, 17}, "Picture1", isA<QRadioButton>},
        {"Picture2", {396, 322, 215, 121}, "client", isA<PictureWidget>},
        {"Label11", {7, 2, 201, 17}, "Picture2", isA<QLabel>},
        {"OCualquiera", {8, 20, 105, 17}, "Picture2", isA<QRadioButton>},
        {"OMayMin", {8, 36, 121, 17}, "Picture2", isA<QRadioButton>},
        {"OMin", {8, 52, 65, 17}, "Picture2", isA<QRadioButton>},
        {"OMay", {8, 68, 73, 17}, "Picture2", isA<QRadioButton>},
        {"CBValdoria", {8, 84, 201, 17}, "Picture2", isA<QCheckBox>},
        {"CBOtras", {8, 100, 201, 17}, "Picture2", isA<QCheckBox>},
        {"Label12", {312, 108, 201, 17}, "client", isA<QLabel>},
        {"NombreAgencia", {312, 128, 289, 33}, "client", isA<QLabel>},
        {"CI", {312, 160, 289, 17}, "client", isA<QLabel>},
        {"TipoAgencia", {312, 176, 289, 17}, "client", isA<QLabel>},
        {"TipoOficina", {312, 192, 289, 17}, "client", isA<QLabel>},
        {"Direccion", {312, 208, 289, 33}, "client", isA<QLabel>},
        {"Localidad", {312, 240, 289, 17}, "client", isA<QLabel>},
        {"Label6", {312, 256, 65, 17}, "client", isA<QLabel>},
        {"Telefono", {376, 256, 113, 17}, "client", isA<QLabel>},
        {"Label7", {488, 256, 33, 17}, "client", isA<QLabel>},
        {"Fax", {520, 256, 89, 17}, "client", isA<QLabel>},
        {"Label13", {312, 272, 33, 17}, "client", isA<QLabel>},
        {"Web", {344, 272, 257, 17}, "client", isA<QLabel>},
        {"Label8", {312, 296, 57, 17}, "client", isA<QLabel>},
        {"Combo2", {376, 292, 225, 21}, "client", isA<QComboBox>},
        {"Command2", {8, 416, 193, 25}, "client", isA<QPushButton>},
        {"Command4", {208, 416, 177, 25}, "client", isA<QPushButton>},
    };
    std::vector<std::string> checked;
    for (const Case& expected : cases) {
        QWidget* shown = widget(expected.name);
        // An assertion, because the lines after it dereference the widget.
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(expected.shownAs(shown)) << expected.name;
        EXPECT_EQ(shown->objectName(), QString::fromLatin1(expected.name));
        EXPECT_EQ(shown->geometry(), expected.geometry) << expected.name;
        // Controls outside the two pictures share a parent whose object name is "client".
        EXPECT_EQ(shown->parentWidget()->objectName(), QString::fromLatin1(expected.container))
            << expected.name;
        checked.emplace_back(expected.name);
    }
    // The opposite direction: a control missing from the table must have no widget. One that is
    // newly given a widget fails here until it gets its row.
    for (const ui::Control* control : c.all()) {
        const bool isChecked =
            std::find(checked.begin(), checked.end(), control->name()) != checked.end();
        EXPECT_EQ(view.widgetFor(control->name()) != nullptr, isChecked)
            << control->name() << ": every widget is in the table above, and only they";
    }
    for (int column = 2; column <= 10; ++column) {
        EXPECT_EQ(view.widgetFor(c.resultColumn(column)->name()), nullptr)
            << "hidden columns are state only";
    }
}

// A font has two families, the one asked for and the one the system finds for it. Both are
// checked, since a substitution keeps the first and changes the second, so this test needs
// Liberation Sans to be installed.
TEST_F(PrincipalWindowTest, FontsAreRequestedByDesignNameAndSetInTheirStandIn) {
    struct Case {
        const char* name;
        const char* requested;
        int pixels;
        bool bold;
        bool italic;
    };
    const Case cases[] = {
        // MS Sans Serif in a stand-in as wide as it: smaller than Arial's size for the points.
        {"Label4", "MS Sans Serif", 10, false, false},
        {"Label10", "MS Sans Serif", 10, true, false},
        {"Command1", "MS Sans Serif", 15, true, false},
        {"NombreAgencia", "Arial", 13, true, false},
        {"CI", "Arial", 12, false, true},
        {"TipoAgencia", "Arial", 12, false, false},
        {"Combo2", "MS Sans Serif", 10, false, false},
    };
    for (const Case& expected : cases) {
        const QFont font = widget(expected.name)->font();
        // QFont::family() repeats the requested name even when no such font is installed.
        EXPECT_EQ(font.family(), QString::fromLatin1(expected.requested)) << expected.name;
        EXPECT_EQ(font.pixelSize(), expected.pixels) << expected.name;
        EXPECT_EQ(font.bold(), expected.bold) << expected.name;
        EXPECT_EQ(font.italic(), expected.italic) << expected.name;
        // QFontInfo tells which font is really used for drawing.
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans")) << expected.name;
    }
}

TEST_F(PrincipalWindowTest, LabelsOverTheArtworkAreTransparentAndAlignedAsDesigned) {
    for (const char* name : {"Label4", "Label10", "NombreAgencia", "TipoAgencia", "Web"}) {
        // A filled background would cover the artwork behind the label.
        EXPECT_FALSE(widget(name)->autoFillBackground()) << name;
    }
    EXPECT_EQ(widget("Label10")->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(widget("Label12")->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(widget("Label9")->palette().color(QPalette::WindowText), QColor(Qt::black));
    // The alignment is a set of flags that can hold a vertical part as well, so it is masked and
    // not compared.
    EXPECT_TRUE(widget<QLabel>("TipoAgencia")->alignment() & Qt::AlignRight);
    EXPECT_TRUE(widget<QLabel>("NombreAgencia")->wordWrap());
    EXPECT_TRUE(widget<QLabel>("Direccion")->wordWrap());
    EXPECT_FALSE(widget<QLabel>("Localidad")->wordWrap());
    // Unlike the labels, the options paint their own background, in the colour checked next.
    EXPECT_TRUE(widget("Option1")->autoFillBackground());
    // The colour is looked up under the role the widget itself paints with, so the check holds
    // whichever role that is.
    EXPECT_EQ(widget("Option1")->palette().color(widget("Option1")->backgroundRole()),
              QColor(246, 233, 214));
    EXPECT_EQ(widget("Command1")->palette().color(QPalette::Button), QColor(Qt::white));
}

TEST_F(PrincipalWindowTest, ShowsTheStateTheLoadLeft) {
    EXPECT_EQ(rows("List1"), qt(orvanta::testing::allSampleNames()));
    // The rows are listed but none is chosen, which is why the panel's parts are hidden or empty
    // below.
    EXPECT_FALSE(selectionOf("List1")->hasSelection());
    EXPECT_EQ(widget<QLabel>("Label9")->text(), QStringLiteral("Encontradas 6 agencias."));
    EXPECT_TRUE(widget<QRadioButton>("Option1")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>("OCualquiera")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>("OMin")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>("CBValdoria")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>("CBOtras")->isChecked());
    EXPECT_EQ(widget<QComboBox>("Combo1")->currentText(), QStringLiteral("Todas las Marcas"));
    EXPECT_EQ(rows("Combo1"), qt(items(c.Combo1)));
    EXPECT_TRUE(widget<QLineEdit>("Text2")->text().isEmpty());
    // isHidden() is true only if the widget itself was hidden; isVisible() would also be false if
    // just a parent were.
    for (const char* name : {"Label6", "Label7", "Label13", "Label8", "Combo2"}) {
        EXPECT_TRUE(widget(name)->isHidden()) << name;
    }
    EXPECT_TRUE(widget<QLabel>("NombreAgencia")->text().isEmpty());
    EXPECT_TRUE(widget("Command2")->isEnabled());
    // Printing one agency needs a chosen row. ARowOfTheListFillsThePanel checks that the button
    // comes on with one.
    EXPECT_FALSE(widget("Command4")->isEnabled());
    EXPECT_EQ(focusedControl(), "List1");
}

// Takes a search the whole way: keys into the box, the text into the control, a click on the
// button, and the handler's results back into the list and the count. A text that is too short
// must then leave those results alone.
TEST_F(PrincipalWindowTest, ATypedSearchRunsFromTheButton) {
    // The click gives the box the focus, as it would for a user, before the keys are typed.
    QTest::mouseClick(widget("Text2"), Qt::LeftButton);
    QTest::keyClicks(widget("Text2"), QStringLiteral("garcia"));
    // The control follows the typing at once, before a button is pressed.
    EXPECT_EQ(c.Text2.text(), "garcia");
    QTest::mouseClick(widget("Command1"), Qt::LeftButton);
    // Neither case nor accent counts in the search: "garcia" finds "GARCIA" and "García". Two
    // agencies share one name, so a text alone does not identify a row.
    EXPECT_THAT(items(c.List1), ElementsAre("GARCIA TOURS", "Viajes García", "Viajes García"));
    EXPECT_EQ(rows("List1"), qt(items(c.List1)));
    EXPECT_EQ(widget<QLabel>("Label9")->text(), QStringLiteral("Encontradas 3 agencias."));

    // Four Backspaces leave "ga" of "garcia", one character short of the three the message asks
    // for.
    QTest::keyClick(widget("Text2"), Qt::Key_Backspace);
    QTest::keyClick(widget("Text2"), Qt::Key_Backspace);
    QTest::keyClick(widget("Text2"), Qt::Key_Backspace);
    QTest::keyClick(widget("Text2"), Qt::Key_Backspace);
    QTest::mouseClick(widget("Command1"), Qt::LeftButton);
    EXPECT_THAT(messages(),
                ElementsAre(orvanta::testing::RecordedMessage{
                    "Búsqueda", "El texto de la Búsqueda debe contener al menos tres caracteres",
                    MessageButtons::Ok, MessageIcon::None}));
    // The refused search leaves the three rows of the one before.
    EXPECT_EQ(rows("List1").size(), 3);
}

TEST_F(PrincipalWindowTest, ATypeOptionFiltersAndTheGroupShowsOneSelection) {
    // The click lands on the widget, so the control's value and the new rows show that the handler
    // ran.
    click("OMay");
    EXPECT_TRUE(c.OMay.value());
    EXPECT_THAT(items(c.List1), ElementsAre("Aventura 100%", "GARCIA TOURS"));
    EXPECT_EQ(rows("List1"), qt(items(c.List1)));
    EXPECT_TRUE(widget<QRadioButton>("OMay")->isChecked());
    // The other button of the group has to go off as well, not only the clicked one come on.
    EXPECT_FALSE(widget<QRadioButton>("OCualquiera")->isChecked());

    // Clicking the selected option again leaves it selected.
    click("OMay");
    EXPECT_TRUE(widget<QRadioButton>("OMay")->isChecked());
    EXPECT_TRUE(c.OMay.value());
}

TEST_F(PrincipalWindowTest, ClearingTheLastRegionBoxChecksTheOther) {
    click("CBOtras");
    EXPECT_EQ(c.CBOtras.value(), 0);
    EXPECT_FALSE(widget<QCheckBox>("CBOtras")->isChecked());
    // Kept as the widget shows it and compared with the control. That fewer than 6 rows are left
    // tells that the filter took effect.
    const QStringList ownRegion = rows("List1");
    EXPECT_EQ(ownRegion, qt(items(c.List1)));
    EXPECT_LT(ownRegion.size(), 6);

    // This click would leave both boxes clear. The handler checks the other one instead, so the
    // values go from 1 and 0 to 0 and 1.
    click("CBValdoria");
    EXPECT_EQ(c.CBValdoria.value(), 0);
    EXPECT_EQ(c.CBOtras.value(), 1);
    EXPECT_FALSE(widget<QCheckBox>("CBValdoria")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>("CBOtras")->isChecked());
    EXPECT_EQ(rows("List1"), qt(items(c.List1)));
}

TEST_F(PrincipalWindowTest, ABrandChosenFromTheListGreysOutTheFilters) {
    // Moves the type away from OCualquiera first, so that finding OCualquiera checked below proves
    // a reset and not an untouched state.
    click("OMin");
    chooseFromList("Combo1", brandIndex("Sol"));
    EXPECT_EQ(c.Combo1.index(), brandIndex("Sol"));
    EXPECT_EQ(widget<QComboBox>("Combo1")->currentText(), QStringLiteral("Sol"));
    // All six filter widgets must be off; one left enabled would fail this.
    EXPECT_TRUE(filterWidgetsEnabled(false));
    EXPECT_TRUE(widget<QRadioButton>("OCualquiera")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>("OMin")->isChecked());
    EXPECT_EQ(rows("List1"), qt(items(c.List1)));

    // Entering the text box leaves brand mode.
    QTest::mouseClick(widget("Text2"), Qt::LeftButton);
    // Item 0 is the entry for all brands, so leaving brand mode brings back the full list as well
    // as the filters.
    EXPECT_EQ(c.Combo1.index(), 0);
    EXPECT_TRUE(filterWidgetsEnabled(true));
    EXPECT_EQ(rows("List1"), qt(orvanta::testing::allSampleNames()));
}

TEST_F(PrincipalWindowTest, TextTypedIntoTheBrandFieldChoosesNothing) {
    // Combo1 is editable and so has a field. The text goes straight into it, past the drop-down
    // list.
    QLineEdit* field = widget<QComboBox>("Combo1")->lineEdit();
    QTest::mouseClick(field, Qt::LeftButton);
    // Selects the text shown, so that the typing replaces it and is not added to it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Sol"));
    QTest::keyClick(field, Qt::Key_Return);
    // At 300 pixels down there is no row, as the list is 171 high, so this click chooses no
    // agency.
    QTest::mouseClick(widget<QListView>("List1")->viewport(), Qt::LeftButton, {}, QPoint(5, 300));
    // "Sol" is the text of an item, yet typing it must not choose that item: the control keeps the
    // text with index -1.
    EXPECT_EQ(c.Combo1.index(), -1);
    EXPECT_EQ(c.Combo1.text(), "Sol");
    EXPECT_EQ(field->text(), QStringLiteral("Sol"));
    EXPECT_EQ(widget<QComboBox>("Combo1")->currentIndex(), -1);
    EXPECT_TRUE(filterWidgetsEnabled(true));
    EXPECT_EQ(rows("List1"), qt(orvanta::testing::allSampleNames()));
}

// The combo box hands the keys and focus it gets on to its field itself: ending the editing
// through either of them picks no item either.
TEST_F(PrincipalWindowTest, NoWayOfEndingTheBrandFieldsEditingChoosesTheTypedItem) {
    auto* combo = widget<QComboBox>("Combo1");
    QLineEdit* field = combo->lineEdit();
    // Each entry ends the editing in another way, by a key to the field, by a key to the combo box
    // around it, or by the mouse. The names are printed with a failure to tell them apart.
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"Enter in the field", [&] { QTest::keyClick(field, Qt::Key_Enter); }},
        {"Return to the combo box", [&] { QTest::keyClick(combo, Qt::Key_Return); }},
        // Backwards: the search box ahead leaves brand mode on entry, as it should.
        {"Shift+Tab to the print button", [&] { QTest::keyClick(combo, Qt::Key_Backtab); }},
        {"a click on the list", [&] { clickRow(0); }},
    };
    // Every round clicks into the field and types the text anew, because the ending before it may
    // have taken the focus elsewhere.
    for (const auto& [ending, end] : endings) {
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Sol"));
        end();
        // The control, the widget's index and the text in the field are checked separately, since
        // an item picked by the widget alone would change the second and not the first.
        EXPECT_EQ(c.Combo1.index(), -1) << ending;
        EXPECT_EQ(combo->currentIndex(), -1) << ending;
        EXPECT_EQ(field->text(), QStringLiteral("Sol")) << ending;
        EXPECT_TRUE(filterWidgetsEnabled(true)) << ending;
    }
}

TEST_F(PrincipalWindowTest, ARowOfTheListFillsThePanel) {
    // Two agencies have this name and indexOf gives the first of them, the one with the code
    // checked below.
    const int row = static_cast<int>(rows("List1").indexOf(QStringLiteral("Viajes García")));
    clickRow(row);
    EXPECT_EQ(c.List1.index(), row);
    EXPECT_EQ(widget<QLabel>("NombreAgencia")->text(), QStringLiteral("Viajes García"));
    EXPECT_EQ(widget<QLabel>("CI")->text(), QStringLiteral("RUDAX 1001"));
    // Pairs a widget's name with its control, to check that the label repeats what the handler
    // wrote without spelling the texts out here.
    const std::pair<const char*, const ui::Label*> details[] = {{"Direccion", &c.Direccion},
                                                                {"Localidad", &c.Localidad},
                                                                {"Telefono", &c.Telefono},
                                                                {"TipoAgencia", &c.TipoAgencia},
                                                                {"TipoOficina", &c.TipoOficina}};
    for (const auto& [name, label] : details) {
        // Without this, a handler that wrote nothing would pass the comparison below with two
        // empty texts.
        EXPECT_FALSE(label->caption().empty()) << name;
        EXPECT_EQ(widget<QLabel>(name)->text().toStdString(), label->caption()) << name;
    }
    EXPECT_TRUE(widget("Label6")->isVisible());
    EXPECT_TRUE(widget("Combo2")->isVisible());
    EXPECT_EQ(widget<QComboBox>("Combo2")->currentText(), QStringLiteral(" 3 Marcas"));
    EXPECT_EQ(rows("Combo2"), qt(items(c.Combo2)));
    // The first item tells the number of brands and the brands follow it: 1 + 3 = 4 rows.
    EXPECT_EQ(rows("Combo2").size(), 4);
    EXPECT_TRUE(widget("Command4")->isEnabled());
    EXPECT_EQ(widget<QListView>("List1")->currentIndex().row(), row);
    // Exactly one row is selected and it is the current one, so the two notions the view keeps of
    // its place agree.
    EXPECT_EQ(selectionOf("List1")->selectedIndexes(),
              QModelIndexList{widget<QListView>("List1")->currentIndex()});

    // The brands can be looked at but the locked box keeps its item.
    chooseFromList("Combo2", 2);
    // Both ends stay on item 0: the control does not take the choice, and the widget goes back to
    // what the control has.
    EXPECT_EQ(c.Combo2.index(), 0);
    EXPECT_EQ(widget<QComboBox>("Combo2")->currentIndex(), 0);
}

// Hiding the focused brand box moves the focus on to the search box; that is the
// handler's doing, not the user entering the box, so brand mode stays.
TEST_F(PrincipalWindowTest, FocusMovedByAHandlerIsNotTheUserEnteringTheSearchBox) {
    clickRow(static_cast<int>(rows("List1").indexOf(QStringLiteral("Viajes García"))));
    ASSERT_TRUE(widget("Combo2")->isVisible());
    // The box must hold the focus, or hiding it would move nothing.
    widget("Combo2")->setFocus(Qt::TabFocusReason);
    // The wheel picks the next brand without moving the focus; the first brand that lists
    // agencies empties the panel.
    for (int brand = 1; brand < c.Combo1.listCount() && widget("Combo2")->isVisible(); ++brand) {
        // An angle of -120 is one notch of the wheel towards the user, which takes a combo box one
        // item on.
        QWheelEvent towardsNextBrand(
            QPointF(20, 10), widget("Combo1")->mapToGlobal(QPointF(20, 10)), QPoint(),
            QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget("Combo1"), &towardsNextBrand);
        // One notch has to be one brand, or the loop's counter and the box would no longer agree.
        ASSERT_EQ(c.Combo1.index(), brand);
    }
    // If no brand had emptied the panel, the loop would have run out with the box still visible
    // and the checks below would prove nothing.
    ASSERT_FALSE(widget("Combo2")->isVisible());
    EXPECT_EQ(focusedControl(), "Text2");
    // A user entering the search box sets this index back to 0, as
    // ABrandChosenFromTheListGreysOutTheFilters checks; here it must keep the brand.
    EXPECT_GT(c.Combo1.index(), 0);
    EXPECT_TRUE(filterWidgetsEnabled(false)) << "still in brand mode";
}

TEST_F(PrincipalWindowTest, ALongNameWrapsOntoTheSecondLine) {
    // Set on the control directly, since a caption shows in its label whoever sets it.
    c.NombreAgencia.setCaption(
        "Agencia de Viajes y Turismo Internacional Hermanos Fernández de Valdoria");
    auto* name = widget<QLabel>("NombreAgencia");
    EXPECT_EQ(name->text().toStdString(), c.NombreAgencia.caption());
    const int lineHeight = QFontMetrics(name->font()).lineSpacing();
    // More than one line high means that the name wraps, and no higher than the label, 33 pixels
    // in the table of places, means that none of it is cut off.
    EXPECT_GT(name->heightForWidth(name->width()), lineHeight);
    EXPECT_LE(name->heightForWidth(name->width()), name->height());

    // With its default format a QLabel would take these tags for rich text and show a bold word.
    // Plain text keeps data from being read as markup.
    c.Direccion.setCaption("<b>Calle</b> & Plaza");
    EXPECT_EQ(widget<QLabel>("Direccion")->textFormat(), Qt::PlainText);
    EXPECT_EQ(widget<QLabel>("Direccion")->text(), QStringLiteral("<b>Calle</b> & Plaza"));
}

// Uses each shortcut twice and expects one window of each kind. The focus starts in the search box
// and later is in the list, because a shortcut has to work whichever control has it.
TEST_F(PrincipalWindowTest, MenuShortcutsOpenOneWindowEachFromAnywhere) {
    QTest::mouseClick(widget("Text2"), Qt::LeftButton);
    ASSERT_EQ(focusedControl(), "Text2");
    // In a line edit Ctrl+A selects the whole text by default; here it has to open the window
    // instead.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_NE(auxiliary.about(), nullptr);
    // The window just opened may have become the active one, and the next shortcut is meant for
    // this one.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QTest::keyClick(widget("List1"), Qt::Key_H, Qt::ControlModifier);
    AyudaVentana* help = auxiliary.help();
    ASSERT_NE(help, nullptr);
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QTest::keyClick(widget("List1"), Qt::Key_H, Qt::ControlModifier);
    // The same pointer as before: the second Ctrl+H shows the window that exists and makes no
    // other.
    EXPECT_EQ(auxiliary.help(), help);
    EXPECT_TRUE(auxiliary.help()->isVisible());
    EXPECT_TRUE(auxiliary.about()->isVisible());

    int helpWindows = 0;
    int aboutWindows = 0;
    // Counts the visible windows of the whole application, which would also find a second one that
    // the auxiliary windows no longer point to.
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        helpWindows += dynamic_cast<AyudaVentana*>(topLevel) && topLevel->isVisible() ? 1 : 0;
        aboutWindows += dynamic_cast<Acercade*>(topLevel) && topLevel->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(helpWindows, 1);
    EXPECT_EQ(aboutWindows, 1);
}

TEST_F(PrincipalWindowTest, MenuNamesItsItemsAndShortcuts) {
    const QList<QAction*> menus = view.menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    // The & marks the letter that opens the menu from the keyboard and is part of the text that Qt
    // returns.
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&Más Información"));
    const QList<QAction*> items = menus[0]->menu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Ayuda"));
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Acerca de..."));
    EXPECT_EQ(items[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
}

TEST_F(PrincipalWindowTest, TabVisitsTheControlsInDesignOrderSkippingUnselectedOptions) {
    // The round starts where the load left the focus, which is the first stop.
    std::vector<std::string> visited{focusedControl()};
    // There are ten stops, so ten Tabs make one full round and the list holds 11 names, the first
    // and last being the same.
    for (int step = 0; step < 10; ++step) {
        // The key goes to whichever widget has the focus now, as it would from a keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(focusedControl());
    }
    // Command4 is disabled and Combo2 hidden; of the type options only the selected one.
    EXPECT_THAT(visited, ElementsAre("List1", "Command2", "Combo1", "Text2", "Command1", "Option1",
                                     "Command5", "CBValdoria", "OCualquiera", "CBOtras", "List1"));
}

// Down and Right go to the option below, Up and Left to the one above, round the group and
// never onto a check box; the focus goes along, and the option's click handling runs.
TEST_F(PrincipalWindowTest, ArrowKeysChooseTheNextOptionOfTheGroupAsAClickWould) {
    struct Case {
        const char* from;
        Qt::Key key;
        const char* to;
        std::size_t searches;  // the type options search, the column options do not
    };
    // Covers all four arrow keys and the step over the end of each group, both downwards and
    // upwards: Option4 to Option1 and back, OMay to OCualquiera and back.
    const Case cases[] = {
        {"Option1", Qt::Key_Down, "Option2", 0}, {"Option2", Qt::Key_Right, "Option3", 0},
        {"Option4", Qt::Key_Down, "Option1", 0}, {"Option1", Qt::Key_Up, "Option4", 0},
        {"Option3", Qt::Key_Left, "Option2", 0}, {"OCualquiera", Qt::Key_Down, "OMayMin", 1},
        {"OMayMin", Qt::Key_Right, "OMin", 1},   {"OMay", Qt::Key_Down, "OCualquiera", 1},
        {"OCualquiera", Qt::Key_Up, "OMay", 1},  {"OMin", Qt::Key_Left, "OMayMin", 1},
    };
    for (const Case& test : cases) {
        const std::string what = std::string(test.from) + " to " + test.to;
        // The click sets the starting option and may search itself, so it comes before the counted
        // part.
        click(test.from);
        ASSERT_EQ(focusedControl(), test.from) << what;
        // Only the key press is inside the counted call. One search means that the option's
        // handler ran once, and none that a column option leaves the list alone.
        EXPECT_EQ(searchesDuring([&] { QTest::keyClick(widget(test.from), test.key); }),
                  test.searches)
            << what;
        EXPECT_EQ(focusedControl(), test.to) << what;
        EXPECT_TRUE(widget<QRadioButton>(test.to)->isChecked()) << what;
        EXPECT_FALSE(widget<QRadioButton>(test.from)->isChecked()) << what;
    }
    // The last case of the table ends on OMayMin, so that filter's result is what the list shows.
    EXPECT_TRUE(c.OMayMin.value());
    EXPECT_EQ(rows("List1"), qt(items(c.List1))) << "the list shows the last search";
    EXPECT_LT(rows("List1").size(), 6);
}

// The option the arrows chose is the one of its group that Tab reaches, both ways.
TEST_F(PrincipalWindowTest, TabReachesTheOptionTheArrowKeysChose) {
    // The click gives the focus as well as the choice, so the arrow keys start from Option1.
    click("Option1");
    QTest::keyClick(widget("Option1"), Qt::Key_Down);
    // Sent to Option2, which the first Down chose and gave the focus; the second goes on to
    // Option3.
    QTest::keyClick(widget("Option2"), Qt::Key_Down);
    ASSERT_EQ(focusedControl(), "Option3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusedControl(), "Command5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Going backwards also enters the group at the chosen option, not at its last one.
    EXPECT_EQ(focusedControl(), "Option3");
    // One more step leaves the group without stopping at Option2 or Option1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(focusedControl(), "Command1");
}

// Enter or Return on the focused button is a click on it, as Space is.
TEST_F(PrincipalWindowTest, EnterOrReturnPressesTheFocusedButton) {
    // Four buttons by two keys make eight rounds, each with an agency selected anew.
    for (const char* button : {"Command1", "Command5", "Command2", "Command4"}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            // "Mostrar Todos" empties the panel, which disables "Imprimir Agencia...".
            selectAgency("Viajes García");
            ASSERT_TRUE(widget(button)->isEnabled()) << button;
            // Local to the round, so each key must bring exactly one click and not two in all.
            int clicks = 0;
            // Counted at Qt's own signal, which works alike for all four buttons whatever their
            // handlers do.
            const QMetaObject::Connection counting = QObject::connect(
                widget<QPushButton>(button), &QPushButton::clicked, [&clicks] { ++clicks; });
            // The focus is set without the mouse, so the key is the only thing that can press the
            // button.
            widget(button)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(widget(button), key);
            // The lambda holds a reference to this round's counter, so it must not stay connected
            // beyond the round.
            QObject::disconnect(counting);
            EXPECT_EQ(clicks, 1) << button << " " << key;
            messages();
        }
    }
    // What the click does: "Mostrar Todos" empties the search box and lists every agency.
    QTest::mouseClick(widget("Text2"), Qt::LeftButton);
    QTest::keyClicks(widget("Text2"), QStringLiteral("garcia"));
    QTest::keyClick(widget("Text2"), Qt::Key_Return);
    // The list must be shortened first, or the full list at the end would prove nothing.
    ASSERT_EQ(rows("List1").size(), 3);
    widget("Command5")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget("Command5"), Qt::Key_Return);
    EXPECT_TRUE(widget<QLineEdit>("Text2")->text().isEmpty());
    EXPECT_EQ(rows("List1"), qt(orvanta::testing::allSampleNames()));
}

// The view makes its first row current, unselected, when it takes the focus; the first
// Down or Space must choose that row, not the one after it.
TEST_F(PrincipalWindowTest, TheFirstDownOrSpaceInTheListWithNoRowChosenChoosesTheFirstRow) {
    // A search empties the choice and leaves the focus where it was.
    const auto searchAgain = [&] {
        // Away from the option and back to it: the filter ends where it began, with the list
        // filled anew and no row chosen.
        click("OMay");
        click("OCualquiera");
    };
    const auto backFromThePrintButton = [&] {
        // The print button comes right after the list in the tab order, so Shift+Tab from it
        // enters the list by the keyboard.
        widget("Command2")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget("Command2"), Qt::Key_Backtab);
    };
    struct Case {
        const char* arrival;
        std::function<void()> arrive;
        Qt::Key key;
    };
    // The cases run in order in one window. The first needs the window untouched and so has to
    // stay first; the others begin with row 0 chosen by the case before and clear that with a
    // search.
    const Case cases[] = {
        {"the focus the window gives it when shown", [] {}, Qt::Key_Down},
        {"Shift+Tab after a search",
         [&] {
             searchAgain();
             backFromThePrintButton();
         },
         Qt::Key_Down},
        {"Shift+Tab after a search",
         [&] {
             searchAgain();
             backFromThePrintButton();
         },
         Qt::Key_Space},
        {"a search after a row was chosen",
         [&] {
             // Chooses a row further down, so that a position the view remembered from before the
             // search would show as a wrong row.
             clickRow(3);
             searchAgain();
             widget("List1")->setFocus(Qt::MouseFocusReason);
         },
         Qt::Key_Down},
    };
    for (const Case& test : cases) {
        test.arrive();
        ASSERT_EQ(focusedControl(), "List1") << test.arrival;
        // A precondition: with a row already chosen, Down would rightly go to the next one.
        ASSERT_EQ(c.List1.index(), -1) << test.arrival;
        QTest::keyClick(widget("List1"), test.key);
        EXPECT_EQ(c.List1.index(), 0) << test.arrival << ", key " << test.key;
        // The panel shows the first agency, so the key ran the handling of a choice and did not
        // only move the view's mark.
        EXPECT_EQ(widget<QLabel>("NombreAgencia")->text().toStdString(), items(c.List1)[0])
            << test.arrival;
    }
    // Once a row is chosen, Down goes on to the next.
    QTest::keyClick(widget("List1"), Qt::Key_Down);
    EXPECT_EQ(c.List1.index(), 1);
}

TEST_F(PrincipalWindowTest, EnterInTheSearchBoxSearchesAsTheButtonDoes) {
    QTest::mouseClick(widget("Text2"), Qt::LeftButton);
    QTest::keyClicks(widget("Text2"), QStringLiteral("garcia"));
    // No button is clicked: the key in the box alone has to start the search.
    QTest::keyClick(widget("Text2"), Qt::Key_Return);
    EXPECT_THAT(items(c.List1), ElementsAre("GARCIA TOURS", "Viajes García", "Viajes García"));

    // Shortens the text to "ga" again. The refusal is reached with Enter this time, so both keys
    // are covered.
    QTest::keyClick(widget("Text2"), Qt::Key_Backspace);
    QTest::keyClick(widget("Text2"), Qt::Key_Backspace);
    QTest::keyClick(widget("Text2"), Qt::Key_Backspace);
    QTest::keyClick(widget("Text2"), Qt::Key_Backspace);
    QTest::keyClick(widget("Text2"), Qt::Key_Enter);
    EXPECT_THAT(messages(),
                ElementsAre(orvanta::testing::RecordedMessage{
                    "Búsqueda", "El texto de la Búsqueda debe contener al menos tres caracteres",
                    MessageButtons::Ok, MessageIcon::None}));
}

TEST_F(PrincipalWindowTest, TheSearchBoxTakesATextLongerThanQtsDefaultLimit) {
    // A QLineEdit takes 32767 characters unless told otherwise, so 40000 would be cut.
    const QString longText(40000, QLatin1Char('a'));
    QTest::mouseClick(widget("Text2"), Qt::LeftButton);
    widget<QLineEdit>("Text2")->insert(longText);
    // The control counts bytes, and each of these letters is one byte in UTF-8.
    EXPECT_EQ(c.Text2.text().size(), 40000u);
    // The other direction, from the control to the widget, with another length so that the first
    // text cannot pass for it.
    c.Text2.setText(std::string(50000, 'b'));
    EXPECT_EQ(widget<QLineEdit>("Text2")->text().size(), 50000);
}

// A user's choice runs the handling even of the item already chosen.
TEST_F(PrincipalWindowTest, ChoosingTheShownItemOrClickingTheSelectedRowRunsItsHandling) {
    // Moves the type option away from its first state, so that the reset by the handler can be
    // seen.
    click("OMin");
    QTest::mouseClick(widget("Text2"), Qt::LeftButton);
    QTest::keyClicks(widget("Text2"), QStringLiteral("garcia"));
    // A precondition: item 0 is already chosen, so choosing it below does not change the index and
    // only the user's action can start the handler.
    ASSERT_EQ(c.Combo1.index(), 0);
    chooseFromList("Combo1", 0);
    EXPECT_EQ(c.Text2.text(), "");
    EXPECT_TRUE(widget<QRadioButton>("OCualquiera")->isChecked());
    EXPECT_EQ(rows("List1"), qt(orvanta::testing::allSampleNames()));

    const int row = static_cast<int>(rows("List1").indexOf(QStringLiteral("Viajes García")));
    clickRow(row);
    // Blanks one detail behind the handler's back. It can only come back if the second click on
    // the same row fills the panel again.
    c.Direccion.setCaption("");
    // Forgets the queries of the first click, so the count below belongs to the second alone.
    engine.queries.clear();
    clickRow(row);
    EXPECT_EQ(c.Direccion.caption(), "Calle Mayor, 1");
    EXPECT_EQ(engine.queries.size(), 1u) << "the brands read anew";
    EXPECT_EQ(widget<QListView>("List1")->currentIndex().row(), row);
}

// What a screen reader is told, read through the accessibility interfaces.
TEST_F(PrincipalWindowTest, EveryControlHasANameAScreenReaderSpeaks) {
    // A widget without an interface gives a readable text in place of a null pointer, so the
    // comparison fails and names the control.
    const auto name = [&](const char* control) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(widget(control));
        return shown ? shown->text(QAccessible::Name) : QStringLiteral("(no interface)");
    };
    const std::pair<const char*, const char*> names[] = {
        {"Text2", "Texto a buscar"},
        {"List1", "Agencias"},
        {"Combo1", "Marcas"},
        {"Combo2", "Marcas de la agencia"},
        {"NombreAgencia", "Nombre de la agencia"},
        {"CI", "Código"},
        {"TipoAgencia", "Tipo de agencia"},
        {"TipoOficina", "Oficina"},
        {"Direccion", "Dirección"},
        {"Localidad", "Localidad"},
        {"Telefono", "Teléfonos"},
        {"Fax", "Fax"},
        {"Web", "Web"},
        {"Command1", "Buscar"},
        {"Command2", "Imprimir Listado de Agencias"},
        {"Option1", "Nombre Agencia"},
        {"OMayMin", "Mayorista/Minorista"},
        {"CBValdoria", "Con Sede Social en Com. Valdoria"},
    };
    for (const auto& [control, expected] : names) {
        // The expected names have accents in UTF-8, so they are converted as such.
        EXPECT_EQ(name(control), QString::fromUtf8(expected)) << control;
    }
    // A selector is named for what it selects and tells its item as its value.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widget("Combo1"))->text(QAccessible::Value),
              QStringLiteral("Todas las Marcas"));
    // The panels are pictures that only hold other controls.
    for (ui::Control* control : c.all()) {
        // Controls without a widget have nothing to speak and are skipped. This pass over all the
        // others finds a nameless one that the table above does not list.
        if (view.widgetFor(control->name()) && !dynamic_cast<ui::Panel*>(control)) {
            EXPECT_FALSE(name(control->name().c_str()).isEmpty()) << control->name();
        }
    }
}

// The value as the label's text, whole even where the label shows it cut short; hidden
// and withheld values read empty. The brands' box tells the item it shows.
TEST_F(PrincipalWindowTest, AScreenReaderReadsEachPanelValueAfterItsFieldsName) {
    // Reads a value in two ways, as text and as the accessible value. If the two differ it returns
    // both, as in "a / value b", so one comparison checks that they agree and a failure shows
    // each.
    const auto read = [&](const char* control) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(widget(control));
        QAccessibleTextInterface* text = shown->textInterface();
        const QString value = shown->text(QAccessible::Value);
        if (!text) {
            // Tells a widget that offers no text at all from one whose text is empty.
            return QStringLiteral("(no text)");
        }
        // Asks for the full range of characters, from 0 to the count, and not for the part that
        // fits on the label.
        const QString whole = text->text(0, text->characterCount());
        return whole == value ? whole : whole + QStringLiteral(" / value ") + value;
    };
    selectAgency("Viajes García");
    const std::pair<const char*, const char*> values[] = {
        {"NombreAgencia", "Viajes García"},
        {"CI", "RUDAX 1001"},
        {"Direccion", "Calle Mayor, 1"},
        {"Telefono", "924 111 111"},
        {"Combo2", " 3 Marcas"},
    };
    for (const auto& [control, value] : values) {
        EXPECT_EQ(read(control), QString::fromUtf8(value)) << control;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widget("Telefono"))->text(QAccessible::Name),
              QStringLiteral("Teléfonos"));
    EXPECT_EQ(read("Label6"), QStringLiteral("(no text)")) << "a heading is read by its name";

    const std::string longName(300, 'x');
    c.NombreAgencia.setCaption(longName);
    // A precondition: the label must really show less than the caption, or the next check would
    // not tell the two sources apart.
    ASSERT_NE(widget<QLabel>("NombreAgencia")->text().toStdString(), longName);
    EXPECT_EQ(read("NombreAgencia").toStdString(), longName);

    selectAgency("O'Neill Travel");
    EXPECT_EQ(read("Telefono"), QString()) << "withheld";
    EXPECT_EQ(read("Direccion"), QString()) << "withheld";
    // Hides the controls one by one while the agency stays selected, so the empty value comes from
    // the hiding.
    c.Web.setVisible(false);
    EXPECT_EQ(read("Web"), QString()) << "hidden";
    c.Combo2.setVisible(false);
    EXPECT_EQ(read("Combo2"), QString()) << "hidden";
}

TEST_F(PrincipalWindowTest, OptionButtonsAreRadioButtonsToAssistiveTechnology) {
    for (const char* option :
         {"Option1", "Option2", "Option3", "Option4", "OCualquiera", "OMayMin", "OMin", "OMay"}) {
        // Asked of each of the eight options, since a role is reported per widget and not per
        // group.
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(widget(option));
        ASSERT_NE(shown, nullptr) << option;
        EXPECT_EQ(shown->role(), QAccessible::RadioButton) << option;
        EXPECT_TRUE(shown->state().checkable) << option;
        // Compared with the button itself, so the check holds for the options that are on and for
        // those that are off.
        EXPECT_EQ(shown->state().checked, widget<QRadioButton>(option)->isChecked()) << option;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widget("CBOtras"))->role(),
              QAccessible::CheckBox);
    // Pressing through the interface is a click.
    QAccessibleInterface* retail = QAccessible::queryAccessibleInterface(widget("OMin"));
    retail->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press has to reach the control, not just change the mark on the widget.
    EXPECT_TRUE(c.OMin.value());
    EXPECT_TRUE(retail->state().checked);
}

TEST_F(PrincipalWindowTest, ThePanelsValuesAreReadWithTheirNamesAndWithheldOnesReadEmpty) {
    // Asks for the description, a separate text from the name and the value that the tests above
    // read.
    const auto description = [&](const char* control) {
        return QAccessible::queryAccessibleInterface(widget(control))
            ->text(QAccessible::Description);
    };
    const int row = static_cast<int>(rows("List1").indexOf(QStringLiteral("Viajes García")));
    clickRow(row);
    EXPECT_EQ(description("NombreAgencia"), QStringLiteral("Viajes García"));
    EXPECT_EQ(description("Telefono"), QStringLiteral("924 111 111"));
    EXPECT_EQ(description("Direccion"), QStringLiteral("Calle Mayor, 1"));

    // Withheld details are empty; a hidden value is read as empty.
    selectAgency("O'Neill Travel");
    // The control's caption is empty too, so the value is withheld before it gets as far as the
    // widget.
    EXPECT_TRUE(c.Telefono.caption().empty());
    EXPECT_TRUE(description("Telefono").isEmpty());
    EXPECT_TRUE(description("Direccion").isEmpty());
    EXPECT_EQ(description("NombreAgencia"), QStringLiteral("O'Neill Travel"));
    // The same label was read with its text just above, so the empty description comes from hiding
    // it.
    c.NombreAgencia.setVisible(false);
    EXPECT_TRUE(description("NombreAgencia").isEmpty());
}

}  // namespace
}  // namespace orvanta::gui
