// Tooltips of the main window: they say why a button is disabled, and one on screen never
// shows a text its control no longer holds.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "ui/WindowFixture.h"
#include "ui/qt/AuxiliaryWindows.h"
#include "ui/qt/PrincipalWindow.h"

namespace orvanta::gui {
namespace {

// Checks tooltips against live widgets of a shown window, in two ways. One test reads the tip
// stored on the print buttons while the number of printers changes; the other puts a label's tip
// on screen, moves the list selection and reads what the screen then holds. Data must be loaded
// and the window exposed before a row is chosen, since the captions and tips checked follow from
// the selection.
class ToolTipsTest : public orvanta::testing::WindowTest {
  protected:
    void showWindow() {
        loadSample();
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // The tip on screen belongs to the whole application, not to the window, so one left showing
    // would still be visible to the next test.
    void TearDown() override { QToolTip::hideText(); }

    // Declared before the view, which is built with it and destroyed first.
    AuxiliaryWindows auxiliary;
    PrincipalWindow view{c, auxiliary};
};

TEST_F(ToolTipsTest, PrintButtonsSayThatNoPrinterIsInstalledUntilOneIs) {
    surface.setPrinterCount(0);
    showWindow();
    selectAgency("GARCIA TOURS");
    for (const char* name : {"Command2", "Command4"}) {
        const QWidget* button = view.widgetFor(name);
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_EQ(button->toolTip(), QStringLiteral("No hay ninguna impresora instalada.")) << name;
    }

    // The new count is followed by another search and selection before the buttons are looked at
    // again.
    surface.setPrinterCount(1);
    c.Text2.setText("García");
    c.Command1.click();
    selectAgency("GARCIA TOURS");
    for (const char* name : {"Command2", "Command4"}) {
        EXPECT_TRUE(view.widgetFor(name)->isEnabled()) << name;
        EXPECT_TRUE(view.widgetFor(name)->toolTip().isEmpty()) << name;
    }
}

// The mouse rests on a panel label while the keyboard moves through the list.
TEST_F(ToolTipsTest, AShownLabelTipFollowsItsCaptionOrGoes) {
    const std::string first =
        "Avenida de José Fernández López, 12, Edificio Los Arcos, planta baja, local 4, "
        "junto a la estación de autobuses de la ciudad";
    const std::string second =
        "Calle de Nuestra Señora de la Soledad y San Juan Bautista, 145, escalera izquierda, "
        "segunda planta, puerta B, frente al mercado municipal";
    const auto agency = [](const char* name, double code, const std::string& address) {
        return orvanta::testing::AgencyRow{.DSAGENCIA = name,
                                           .CDSIGLA = "RUDAX",
                                           .CDAGENCIA = code,
                                           .CDSUCUR = 0,
                                           .TPAGENCIA = "MI",
                                           .DSTPAGENCI = "Minorista",
                                           .CAL1 = address,
                                           .IT_AGENCIA = "NO"};
    };
    // Down the list, the tip should go from one long address to another, then to none: "Calle
    // Mayor, 1" fits its label uncut.
    writeDirectory({agency("Alfa Viajes", 1, first), agency("Beta Viajes", 2, second),
                    agency("Gamma Viajes", 3, "Calle Mayor, 1")});
    window.Form_Load();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto* list = qobject_cast<QListView*>(view.widgetFor("List1"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    auto* address = qobject_cast<QLabel*>(view.widgetFor("Direccion"));
    ASSERT_EQ(address->toolTip().toStdString(), first) << "the address must be cut for a tip";
    // Shown directly, without waiting for a hover; the pointer plays no part in what follows.
    QToolTip::showText(address->mapToGlobal(address->rect().center()), address->toolTip(), address);
    ASSERT_TRUE(QToolTip::isVisible());

    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(c.NombreAgencia.caption(), "Beta Viajes");
    EXPECT_TRUE(QToolTip::isVisible());
    // QToolTip::text() is the text on screen, so a tip renewed only on the label would fail here.
    EXPECT_EQ(QToolTip::text().toStdString(), second);

    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(c.NombreAgencia.caption(), "Gamma Viajes");
    EXPECT_TRUE(address->toolTip().isEmpty());
    // Qt hides a tip after a short delay, hence the retry instead of a single check.
    QTRY_VERIFY(!QToolTip::isVisible());
}

}  // namespace
}  // namespace orvanta::gui
