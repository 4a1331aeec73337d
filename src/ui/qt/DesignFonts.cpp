/*
 * Maps both design families to one installed face and builds fonts whose pixel size makes up for
 * their difference in width.
 */
#include "DesignFonts.h"

#include <cmath>

namespace orvanta::gui {

void installFontSubstitutes() {
    QFont::insertSubstitution(designSansSerif, installedSansFace);
    QFont::insertSubstitution(designArial, installedSansFace);
}

QFont designFont(const QString& family, double points, bool bold, bool italic) {
    QFont font(family);
    const double widthFactor = family == designSansSerif ? sansSerifWidthToArial : 1.0;
    // 8.25 points give 11 pixels in Arial, but 11 * 0.92 = 10.12, rounded to 10, in MS Sans Serif.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0 * widthFactor)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont defaultDesignFont() {
    return designFont(designSansSerif, 8.25);
}

}  // namespace orvanta::gui
