// Layout positions in centimetres, as the page coordinates in twips that the surface takes.
#pragma once

#include "PrintSurface.h"

namespace orvanta {

// k centimetres in twips: the product is taken at full precision and only then narrowed,
// so 8.4 cm is the single-precision value nearest 4762.8.
constexpr float twipsAt(double centimetres) {
    return static_cast<float>(centimetres * cm);
}

}  // namespace orvanta
