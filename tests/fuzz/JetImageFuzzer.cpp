// libFuzzer target: arbitrary bytes decoded by libmdb and our table reader in this very
// process, without the child that the program decodes in. The child hides every fault of
// the decoding code behind "damaged file"; here a sanitizer sees them. Crashes inside
// libmdb itself found here are what the child contains; keep such inputs under
// regressions/database-file/, where the replay checks that the program survives them.
#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvanta::fuzz::decodeJetImageInProcess({data, size});
    return 0;
}
