// The design texts in the stand-in fonts take no more room than they were laid out for:
// each Help line on one line of the Help box, the credits inside their labels with room to
// spare. Built for a screen at scale 1 and one at scale 2.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "ui/qt/Acercade.h"
#include "ui/qt/AyudaVentana.h"

namespace orvanta::gui {
namespace {

TEST(DesignTextWidths, EveryHelpLineLaysOutAsOneLineOfTheHelpBox) {
    AyudaVentana help;
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    auto* text = help.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(text, nullptr);
    const QTextDocument& document = *text->document();
    ASSERT_EQ(document.blockCount(), 35);  // 34 lines and the empty one after the last break
    for (QTextBlock line = document.begin(); line.isValid(); line = line.next()) {
        // Laid out here as the box lays it out: its width, less the document's margins.
        QTextLayout layout(line.text().trimmed(), text->font());
        layout.setTextOption(document.defaultTextOption());
        layout.beginLayout();
        int lines = 0;
        for (QTextLine laid = layout.createLine(); laid.isValid(); laid = layout.createLine()) {
            laid.setLineWidth(text->viewport()->width() - 2 * document.documentMargin());
            ++lines;
        }
        layout.endLayout();
        EXPECT_LE(lines, 1) << line.text().toStdString();
        // And so the box itself shows it.
        EXPECT_EQ(line.layout()->lineCount(), 1) << line.text().toStdString();
    }
}

TEST(DesignTextWidths, TheCreditsKeepAMarginInsideTheirLabels) {
    Acercade about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QList<QLabel*> credits = about.findChildren<QLabel*>();
    ASSERT_EQ(credits.size(), 4);
    for (const QLabel* credit : credits) {
        const int used = credit->fontMetrics().horizontalAdvance(credit->text());
        EXPECT_LE(used + 6, credit->contentsRect().width()) << credit->text().toStdString();
    }
}

}  // namespace
}  // namespace orvanta::gui
