// Values longer than their labels or the list's rows: cut with an ellipsis, never silently,
// and the whole text one tooltip away. Built for a screen at scale 1 and one at scale 2.
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <memory>
#include <string>

#include "ui/PrincipalControls.h"
#include "ui/qt/FittedCaption.h"
#include "ui/qt/PrincipalWindow.h"

namespace orvanta::gui {
namespace {

// One UTF-16 unit long, so taking it off the end of a shown text is a chop of one.
const QString ellipsis = QStringLiteral("…");

class CaptionOverflowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The labels need their final sizes before a caption's fit can be judged, so no test
        // starts until the window is on screen.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Null when the name has no widget or the widget is not a QLabel, so a caller has to check
    // before it reads from the result.
    QLabel* label(const char* name) { return qobject_cast<QLabel*>(window.widgetFor(name)); }

    // Whether the label's text lies inside its box in its font.
    static bool fitsItsBox(const QLabel& shown) {
        // A one-line label is measured by the advance of its text against the contents width. A
        // wrapping label may hold text far wider than itself, so there the height it needs at its
        // present width counts instead.
        const QRect box = shown.contentsRect();
        const QFontMetrics metrics(shown.font());
        if (shown.wordWrap()) {
            return shown.heightForWidth(shown.width()) <= shown.height();
        }
        return metrics.horizontalAdvance(shown.text()) <= box.width();
    }

    // Declared before the window, which is built over both of these, so that they exist when it is
    // constructed and are still there while it is destroyed.
    ui::PrincipalControls controls;
    AuxiliaryWindows auxiliary;
    PrincipalWindow window{controls, auxiliary};
};

TEST_F(CaptionOverflowTest, AValueLongerThanItsLabelEndsInAnEllipsisAndIsItsTooltip) {
    const std::string longText =
        "Mérida del Guadiana, Sociedad Cooperativa de Viajes y Turismo Internacional de la "
        "Comunidad de Valdoria y sus Provincias Limítrofes, Oficina Central";
    const std::pair<ui::Label*, std::string> cases[] = {
        {&controls.NombreAgencia, longText},
        {&controls.CI, "RUDAX 1234567890123456789012345678901234567890123456789012345678"},
        {&controls.TipoAgencia, longText},
        {&controls.TipoOficina, longText},
        {&controls.Direccion, longText},
        {&controls.Localidad, "06800 " + longText},
        {&controls.Telefono, "924311018 / 673 187 655"},
        {&controls.Fax, "924311018 / 673 187 655"},
        {&controls.Web, "https://www.meridadelguadiana-sociedad-cooperativa-de-viajes.es/agencias"},
    };
    for (const auto& [value, text] : cases) {
        // The caption is set on the control and read back from the widget, so the cutting and the
        // tooltip are tested through the whole path between them.
        value->setCaption(text);
        QLabel* shown = label(value->name().c_str());
        ASSERT_NE(shown, nullptr) << value->name();
        EXPECT_TRUE(shown->text().endsWith(ellipsis))
            << value->name() << ": " << shown->text().toStdString();
        EXPECT_EQ(shown->toolTip().toStdString(), text) << value->name();
        EXPECT_TRUE(fitsItsBox(*shown)) << value->name();
        // What shows is the start of the value, not a different one.
        QString start = shown->text();
        start.chop(1);
        // Both sides have runs of white space reduced to one space and their ends trimmed, so a
        // blank left before the ellipsis, or a line break put in for wrapping, does not count as a
        // difference.
        EXPECT_TRUE(QString::fromStdString(text).simplified().startsWith(start.simplified()))
            << value->name();
    }
}

TEST_F(CaptionOverflowTest, AValueThatFitsShowsWholeWithoutTooltip) {
    const std::pair<ui::Label*, std::string> cases[] = {
        {&controls.NombreAgencia,
         "Agencia de Viajes y Turismo Internacional Hermanos Fernández de Valdoria"},
        {&controls.Direccion, "Calle Mayor, 1"},
        {&controls.Telefono, "924 111 111"},
        {&controls.Web, "www.viajesgarcia.es"},
    };
    for (const auto& [value, text] : cases) {
        value->setCaption(text);
        QLabel* shown = label(value->name().c_str());
        EXPECT_EQ(shown->text().toStdString(), text) << value->name();
        EXPECT_TRUE(shown->toolTip().isEmpty()) << value->name();
    }
    // A value that grew too long and then shrank loses its tooltip again.
    controls.Telefono.setCaption("924311018 / 673 187 655");
    // The caption before this one is a value that the test above expects to be cut, so there is a
    // tooltip to lose. Without that step the check would pass on a label that had none to begin
    // with.
    controls.Telefono.setCaption("924 1");
    EXPECT_TRUE(label("Telefono")->toolTip().isEmpty());
}

// A caption exactly as wide as its box shows whole; a pixel less and it is cut. One that
// wraps onto exactly as many lines as the box holds shows whole; a pixel less of height
// and the box holds a line fewer.
TEST(FittedCaption, ShowsWholeWhatFillsTheBoxExactlyAndCutsWhatPassesIt) {
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const QString line = QStringLiteral("924 311 018 / 673 187 655");
    // Text is measured in fractions of a pixel, a box in whole ones.
    const int width = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(line)));
    const int height = metrics.lineSpacing();
    EXPECT_EQ(fittedCaption(line, font, QSize(width + 1, height), false), line);
    EXPECT_EQ(fittedCaption(line, font, QSize(width, height), false), line);
    EXPECT_TRUE(fittedCaption(line, font, QSize(width - 1, height), false).endsWith(ellipsis));

    const QString words = QStringLiteral("Viajes del Sol y de la Luna, Oficina de Mérida");
    const int wrapWidth = metrics.horizontalAdvance(words) * 7 / 10;
    // About two thirds of its width: two lines.
    EXPECT_EQ(fittedCaption(words, font, QSize(wrapWidth, 3 * height), true), words);
    EXPECT_EQ(fittedCaption(words, font, QSize(wrapWidth, 2 * height), true), words);
    const QString cut = fittedCaption(words, font, QSize(wrapWidth, 2 * height - 1), true);
    EXPECT_TRUE(cut.endsWith(ellipsis)) << cut.toStdString();
    EXPECT_FALSE(cut.contains(QLatin1Char('\n'))) << cut.toStdString();
}

// The tooltip a help event over `row` of the list brings up.
QString tooltipOverRow(QListView& list, int row) {
    // Hiding may take a moment, hence the wait of up to two seconds. A tip still up from an
    // earlier row would otherwise be read as the answer for this one.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    // The row's centre is in viewport coordinates. The help event needs that point twice, once
    // local to the viewport and once on the screen, where the tip is placed.
    const QPoint at = list.visualRect(list.model()->index(row, 0)).center();
    QHelpEvent event(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(CaptionOverflowTest, AListRowTooLongForTheListHasItsNameAsTooltip) {
    const std::string longName =
        "Mérida del Guadiana, Sociedad Cooperativa de Viajes y Turismo Internacional";
    TextList names;
    names.push_back("Viajes Sol");
    names.push_back(longName);
    controls.List1.setItems(TextsView(names));
    auto* list = qobject_cast<QListView*>(window.widgetFor("List1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(tooltipOverRow(*list, 1).toStdString(), longName);
    EXPECT_TRUE(tooltipOverRow(*list, 0).isEmpty());
}

}  // namespace
}  // namespace orvanta::gui
