// The two font families the windows are designed in, and the installed faces that stand in
// for them. Neither design family exists on Linux; left to fontconfig, the choice would
// depend on what else happens to be installed, so the stand-ins are named here and the
// set-up installs them.
#pragma once

#include <QFont>
#include <QString>

namespace orvanta::gui {

inline const QString designSansSerif = QStringLiteral("MS Sans Serif");
inline const QString designArial = QStringLiteral("Arial");

// Liberation Sans has Arial's metrics, and at these sizes it sets the design texts within
// the widths they were laid out for in MS Sans Serif.
inline const QString installedSansFace = QStringLiteral("Liberation Sans");

// Makes every request for a design family resolve to its stand-in.
void installFontSubstitutes();

// A design font at `points`, sized in pixels at 96 dpi so that the layout does not depend on
// the screen's logical dpi.
QFont designFont(const QString& family, double points, bool bold = false, bool italic = false);

// The windows' default font: MS Sans Serif 8.25 regular.
QFont defaultDesignFont();

}  // namespace orvanta::gui
