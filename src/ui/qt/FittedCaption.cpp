#include "FittedCaption.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>

namespace orvanta::gui {

namespace {

// The lines of `caption` at `width`, broken as a word-wrapping label breaks them, and as
// many of them as `lineCount`; the last one takes the rest of the text.
QStringList wrappedLines(const QString& caption, const QFont& font, int width, int lineCount) {
    QTextLayout layout(caption, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == lineCount - 1) {
            lines.append(caption.mid(line.textStart()));
            break;
        }
        lines.append(caption.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

}  // namespace

QString fittedCaption(const QString& caption, const QFont& font, QSize box, bool wraps) {
    const QFontMetrics metrics(font);
    const int width = std::max(1, box.width());
    if (!wraps) {
        return metrics.elidedText(caption, Qt::ElideRight, width);
    }
    const int lineCount = std::max(1, box.height() / std::max(1, metrics.lineSpacing()));
    QStringList lines = wrappedLines(caption, font, width, lineCount);
    if (lines.isEmpty()) {
        return caption;
    }
    const QString last = metrics.elidedText(lines.back(), Qt::ElideRight, width);
    if (last == lines.back()) {
        return caption;  // the label wraps it as it is
    }
    lines.back() = last;
    for (QString& line : lines) {
        line = line.trimmed();
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace orvanta::gui
