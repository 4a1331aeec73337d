// libFuzzer target: arbitrary bytes as the directory's database file.
#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvanta::fuzz::openAndSearchDatabaseFile({data, size});
    return 0;
}
