// Tooltips of the main window: they say why a button is disabled, and one on screen never
// shows a text its control no longer holds.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "ui/WindowFixture.h"
#include "ui/qt/AuxiliaryWindows.h"
#include "ui/qt/PrincipalWindow.h"

namespace orvanta::gui {
namespace {

class ToolTipsTest : public orvanta::testing::WindowTest {
  protected:
    void showWindow() {
        loadSample();
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    void TearDown() override { QToolTip::hideText(); }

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
    showWindow();
    auto* address = qobject_cast<QLabel*>(view.widgetFor("Direccion"));
    const QString first = QStringLiteral(
        "Avenida de José Fernández López, 12, Edificio Los Arcos, planta baja, local 4, "
        "junto a la estación de autobuses de la ciudad");
    const QString second = QStringLiteral(
        "Calle de Nuestra Señora de la Soledad y San Juan Bautista, 145, escalera izquierda, "
        "segunda planta, puerta B, frente al mercado municipal");
    c.Direccion.setCaption(first.toStdString());
    ASSERT_EQ(address->toolTip(), first) << "the caption must be cut for a tip to show";
    QToolTip::showText(address->mapToGlobal(address->rect().center()), address->toolTip(), address);
    ASSERT_TRUE(QToolTip::isVisible());

    c.Direccion.setCaption(second.toStdString());
    ASSERT_EQ(address->toolTip(), second);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), second);

    c.Direccion.setCaption("Calle Mayor, 1");
    EXPECT_TRUE(address->toolTip().isEmpty());
    QTRY_VERIFY(!QToolTip::isVisible());
}

}  // namespace
}  // namespace orvanta::gui
