// Layout positions in centimetres, as the page coordinates in twips that the surface takes.
#pragma once

#include "PrintSurface.h"

namespace orvanta {

// k centimetres in twips: the product is taken at full precision and only then narrowed,
// so 8.4 cm is the single-precision value nearest 4762.8.
constexpr float twipsAt(double centimetres) {
    return static_cast<float>(centimetres * cm);
}

// The page origin lies this far right of and below the printable area's top-left corner.
inline constexpr float pageInset = twipsAt(1);
// Where the header leaves the first entry of every page.
inline constexpr float entriesTop = twipsAt(2.5);
// Where the header's rules end: the right edge of the layout.
inline constexpr float layoutRight = twipsAt(19);

}  // namespace orvanta
