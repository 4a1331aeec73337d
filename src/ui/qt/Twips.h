// Window layouts are designed in twips; Qt places widgets in device-independent pixels and
// scales those by the screen's device pixel ratio, so one design pixel is 15 twips, as at
// 96 dots per inch.
#pragma once

#include <QRect>
#include <cmath>

namespace orvanta::gui {

inline constexpr double twipsPerPixel = 15.0;

inline int pixels(int twips) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

// A rectangle given as left, top, width and height in twips.
inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

}  // namespace orvanta::gui
