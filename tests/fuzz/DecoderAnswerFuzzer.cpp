// libFuzzer target: arbitrary bytes as a decoder's answer, checked where they lie as the
// program checks one; what it accepts must read back sound.
#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvanta::fuzz::checkDecoderAnswer({data, size});
    return 0;
}
