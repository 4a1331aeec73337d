// An invented directory for the region of Valdoria: agencies with head offices and branches,
// inside and outside the region, and the brands they sell. The same seed gives the same file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "jetwriter/JetWriter.h"

namespace orvanta::demo {

struct DemoOptions {
    std::size_t agencies = 340;    // rows of Agencias (offices)
    double brandsPerAgency = 2.0;  // average rows of MARCAS per office, 0..5
    std::uint64_t seed = 1;
};

// The tables Agencias and MARCAS. Throws std::invalid_argument on options out of range.
std::vector<jet::WriterTable> buildDemoDirectory(const DemoOptions& options);

}  // namespace orvanta::demo
