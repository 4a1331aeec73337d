#pragma once

#include <QImage>

namespace orvanta::artwork {

// The image in at most `colours` colours, one of them fully transparent: the palette of a
// classic desktop icon. Pixels at least half opaque keep their colour's nearest palette
// entry, the rest become transparent.
QImage withPalette(const QImage& image, int colours);

}  // namespace orvanta::artwork
