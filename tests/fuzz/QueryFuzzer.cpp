// libFuzzer target: arbitrary query texts, parameters and Like patterns.
#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvanta::fuzz::runQueryOrPattern({data, size});
    return 0;
}
