#include "JetHeaderCheck.h"

#include <string_view>

namespace orvanta::jet {
namespace {

constexpr std::size_t kVersionOffset = 0x14;
constexpr std::uint8_t kJet3 = 0;
// 1 is Jet 4; 2 to 6 the later Access formats libmdb reads.
constexpr std::uint8_t kLatestVersion = 6;
// The format's name that Access writes after the first four bytes, and its end.
constexpr std::size_t kNameOffset = 4;
constexpr std::string_view kJetName{"Standard Jet DB\0", 16};
constexpr std::string_view kAceName{"Standard ACE DB\0", 16};
// Jet cannot address more than 2 GiB.
constexpr std::uint64_t kLargestFile = std::uint64_t{2} << 30;
// Header, global usage map and the catalog's definition.
constexpr std::uint64_t kFewestPages = 3;

bool namesAnAccessFormat(std::span<const std::byte> firstBytes) {
    const std::string_view name(reinterpret_cast<const char*>(firstBytes.data()) + kNameOffset,
                                kJetName.size());
    return name == kJetName || name == kAceName;
}

}  // namespace

HeaderVerdict checkJetHeader(std::span<const std::byte> firstBytes, std::uint64_t fileSize) {
    if (fileSize == 0) {
        return HeaderVerdict::Empty;
    }
    if (firstBytes.size() < kHeaderCheckBytes || firstBytes[0] != std::byte{0} ||
        fileSize > kLargestFile) {
        return HeaderVerdict::NotADatabase;
    }
    const auto version = static_cast<std::uint8_t>(firstBytes[kVersionOffset]);
    if (version > kLatestVersion) {
        return namesAnAccessFormat(firstBytes) ? HeaderVerdict::UnsupportedFormat
                                               : HeaderVerdict::NotADatabase;
    }
    const std::uint64_t pageSize = version == kJet3 ? 2048 : 4096;
    if (fileSize < kFewestPages * pageSize || fileSize % pageSize != 0) {
        return HeaderVerdict::Damaged;
    }
    return HeaderVerdict::Plausible;
}

}  // namespace orvanta::jet
