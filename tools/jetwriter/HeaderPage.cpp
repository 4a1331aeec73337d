/*
 * Builds the database header page in memory. The fields are written in plain form and the settings
 * block is then run through RC4 in place, which has to come last because the code page, database
 * key and sort order lie inside that block.
 */
#include "HeaderPage.h"

#include <array>
#include <cstring>
#include <numeric>
#include <utility>

namespace orvanta::jet {

namespace {

constexpr std::size_t kBlockOffset = 0x18;
constexpr std::size_t kBlockSize = 128;
constexpr std::array<std::uint8_t, 4> kBlockKey{0xC7, 0xDA, 0x39, 0x6B};
constexpr std::uint8_t kVersionJet4 = 1;
constexpr std::uint16_t kCodePageWestern = 1252;
constexpr std::uint16_t kSortOrderGeneral = 0x0409;

}  // namespace

void rc4Apply(std::span<const std::uint8_t> key, std::span<std::uint8_t> bytes) {
    std::array<std::uint8_t, 256> state{};
    std::iota(state.begin(), state.end(), 0);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        // The key must not be empty, as its size is the divisor here. The cast keeps j within the
        // 256 entries.
        j = static_cast<std::uint8_t>(j + state[i] + key[i % key.size()]);
        std::swap(state[i], state[j]);
    }
    std::uint8_t i = 0;
    j = 0;
    for (std::uint8_t& byte : bytes) {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + state[i]);
        std::swap(state[i], state[j]);
        byte ^= state[static_cast<std::uint8_t>(state[i] + state[j])];
    }
}

Page buildHeaderPage() {
    Page page{};
    page[1] = 0x01;
    constexpr char kMagic[] = "Standard Jet DB";
    // sizeof includes the terminating zero, so 16 bytes fill 0x04 to 0x13, right up to the version
    // field.
    std::memcpy(&page[0x04], kMagic, sizeof kMagic);
    putU32(&page[0x14], kVersionJet4);
    // The block is stored scrambled. Its database key (0x3E) must read back as 0, or the
    // reader would unscramble every later page with it.
    putU16(&page[0x3C], kCodePageWestern);
    putU32(&page[0x3E], 0);
    putU16(&page[0x6E], kSortOrderGeneral);
    // Covers 0x18 to 0x97; the bytes outside stay readable.
    rc4Apply(kBlockKey, std::span(page).subspan(kBlockOffset, kBlockSize));
    return page;
}

}  // namespace orvanta::jet
