// libFuzzer target: arbitrary bytes decoded by libmdb and our table reader in this very
// process, without the child that the program decodes in. The child hides every fault of
// the decoding code behind "damaged file"; here a sanitizer sees them. Crashes inside
// libmdb itself found here are what the child contains; keep such inputs under
// regressions/database-file/, where the replay checks that the program survives them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "JetDecodeError.h"
#include "JetImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    std::vector<std::byte> image(bytes, bytes + size);
    // The whole tables, then each of three shares of their pages, as a large file is read.
    const orvanta::jet::PageShare shares[] = {{0, 1}, {0, 3}, {1, 3}, {2, 3}};
    for (const orvanta::jet::PageShare share : shares) {
        try {
            (void)orvanta::jet::decodeJetImage(image, share);
        } catch (const orvanta::jet::JetDecodeError&) {
            // The decoder's own answer to a damaged file.
        }
    }
    return 0;
}
