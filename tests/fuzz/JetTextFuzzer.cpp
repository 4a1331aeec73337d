// libFuzzer target: arbitrary bytes as one Jet text value, decoded to UTF-8 by our own
// decoder; the result must be well-formed and within its limit whatever the bytes.
#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvanta::fuzz::decodeJetTextValue({data, size});
    return 0;
}
