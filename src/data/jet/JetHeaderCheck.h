// Checks of a file's first bytes and size made before any libmdb code runs: the common
// wrong files get a precise message without starting a decoding child.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvanta::jet {

// UnsupportedFormat: an Access file by its header, of a format later than the reader knows.
enum class HeaderVerdict { Plausible, Empty, NotADatabase, Damaged, UnsupportedFormat };

// Bytes the check needs from the start of the file (or all of a shorter file).
constexpr std::size_t kHeaderCheckBytes = 0x18;

HeaderVerdict checkJetHeader(std::span<const std::byte> firstBytes, std::uint64_t fileSize);

}  // namespace orvanta::jet
