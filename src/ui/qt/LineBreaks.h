#pragma once

#include <QString>

namespace orvanta::gui {

// The program's texts end their lines with CR LF or with a bare CR; Qt's widgets break
// lines only at LF.
QString withQtLineBreaks(const QString& text);

}  // namespace orvanta::gui
