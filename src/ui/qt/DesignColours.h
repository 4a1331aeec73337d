// The colours the windows and their artwork are designed in.
#pragma once

#include <QColor>

namespace orvanta::gui::colours {

inline const QColor mainBack(192, 0, 0);        // main window, under its picture
inline const QColor field(239, 209, 164);       // the tan field; the Help window
inline const QColor panelBody(246, 233, 214);   // the light panels
inline const QColor panelHeader(230, 172, 84);  // panel header bands; the splash bar
inline const QColor splashBack(192, 192, 192);

}  // namespace orvanta::gui::colours
