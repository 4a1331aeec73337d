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

// Liberation Sans has Arial's metrics. MS Sans Serif is narrower: the stand-in for it is set
// smaller (designFont), so that its texts take the widths they were laid out for.
inline const QString installedSansFace = QStringLiteral("Liberation Sans");

// How wide MS Sans Serif sets a text against Arial at the same size. The design texts fix it:
// the Help lines were broken to fit the Help box in MS Sans Serif 8.25, and the widest of
// them takes 0.944 of its width in Arial; the rest leaves the labels of the credits a margin.
inline constexpr double sansSerifWidthToArial = 0.92;

// Makes every request for a design family resolve to its stand-in.
void installFontSubstitutes();

// A design font at `points`, sized in pixels at 96 dpi so that the layout does not depend on
// the screen's logical dpi; MS Sans Serif at the size whose stand-in is as wide as it.
QFont designFont(const QString& family, double points, bool bold = false, bool italic = false);

// The windows' default font: MS Sans Serif 8.25 regular.
QFont defaultDesignFont();

}  // namespace orvanta::gui
