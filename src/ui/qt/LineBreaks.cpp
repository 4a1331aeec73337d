/*
 * Turns CR LF pairs into LF before lone CRs, or each pair would break twice.
 */
#include "LineBreaks.h"

namespace orvanta::gui {

QString withQtLineBreaks(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

}  // namespace orvanta::gui
