// What a file's size decides before a page is decoded: whether it can be a Jet file at all,
// and how many decoders share each of its tables. Each rule at its edge and a step either
// side of it.
#include <sched.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "data/jet/IsolatedDecoder.h"
#include "data/jet/JetHeaderCheck.h"

namespace orvanta::jet {
namespace {

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = kKiB * 1024;
constexpr std::uint64_t kGiB = kMiB * 1024;
// Jet 3 pages are 2 KiB, later formats' 4 KiB.
constexpr std::uint64_t kJet3Page = 2 * kKiB;
constexpr std::uint64_t kJet4Page = 4 * kKiB;

// The first bytes of a file: byte 0 zero, the format's name and its version byte.
std::array<std::byte, kHeaderCheckBytes> header(std::uint8_t version, bool named = true) {
    std::array<std::byte, kHeaderCheckBytes> bytes{};
    if (named) {
        const char name[] = "Standard Jet DB";
        for (std::size_t i = 0; i < sizeof name; ++i) {
            bytes[4 + i] = static_cast<std::byte>(name[i]);
        }
    }
    bytes[0x14] = static_cast<std::byte>(version);
    return bytes;
}

struct HeaderCase {
    const char* what;
    std::uint8_t version;
    std::uint64_t fileSize;
    HeaderVerdict verdict;
};

class HeaderSizeTest : public ::testing::TestWithParam<HeaderCase> {};

// Three Jet 3 pages are one and a half of a later format's.
TEST_P(HeaderSizeTest, TakesAFileOfWholePagesFromThreeOnUpTo2GiB) {
    const HeaderCase& c = GetParam();
    EXPECT_EQ(checkJetHeader(header(c.version), c.fileSize), c.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, HeaderSizeTest,
    ::testing::Values(
        HeaderCase{"Empty", 1, 0, HeaderVerdict::Empty},
        HeaderCase{"Jet4TwoPages", 1, 2 * kJet4Page, HeaderVerdict::Damaged},
        HeaderCase{"Jet4ThreePagesLessAByte", 1, 3 * kJet4Page - 1, HeaderVerdict::Damaged},
        HeaderCase{"Jet4ThreePages", 1, 3 * kJet4Page, HeaderVerdict::Plausible},
        HeaderCase{"Jet4ThreePagesAndAByte", 1, 3 * kJet4Page + 1, HeaderVerdict::Damaged},
        HeaderCase{"Jet3TwoPages", 0, 2 * kJet3Page, HeaderVerdict::Damaged},
        HeaderCase{"Jet3ThreePages", 0, 3 * kJet3Page, HeaderVerdict::Plausible},
        HeaderCase{"Jet3HalfAPage", 0, 3 * kJet3Page + kKiB, HeaderVerdict::Damaged},
        HeaderCase{"Jet4HalfAPage", 1, 3 * kJet4Page + kJet3Page, HeaderVerdict::Damaged},
        HeaderCase{"Jet4PageBelow2GiB", 1, 2 * kGiB - kJet4Page, HeaderVerdict::Plausible},
        HeaderCase{"Jet4Exactly2GiB", 1, 2 * kGiB, HeaderVerdict::Plausible},
        HeaderCase{"Jet4PageAbove2GiB", 1, 2 * kGiB + kJet4Page, HeaderVerdict::NotADatabase},
        HeaderCase{"LatestVersion", 6, 3 * kJet4Page, HeaderVerdict::Plausible},
        HeaderCase{"VersionAfterTheLatest", 7, 3 * kJet4Page, HeaderVerdict::UnsupportedFormat}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.what); });

TEST(HeaderCheck, AFileTooShortForTheHeaderOrOfAnUnknownNameIsNoDatabase) {
    const auto bytes = header(1);
    EXPECT_EQ(checkJetHeader(std::span(bytes).first(kHeaderCheckBytes - 1), kHeaderCheckBytes - 1),
              HeaderVerdict::NotADatabase);
    EXPECT_EQ(checkJetHeader(bytes, kHeaderCheckBytes), HeaderVerdict::Damaged);
    EXPECT_EQ(checkJetHeader(header(7, false), 3 * kJet4Page), HeaderVerdict::NotADatabase);
    auto nonZero = header(1);
    nonZero[0] = std::byte{1};
    EXPECT_EQ(checkJetHeader(nonZero, 3 * kJet4Page), HeaderVerdict::NotADatabase);
}

// Runs with this thread allowed on `count` of the processors it may use now, then gives
// the others back.
class ProcessorsAllowed {
  public:
    explicit ProcessorsAllowed(int count) {
        sched_getaffinity(0, sizeof before_, &before_);
        cpu_set_t fewer;
        CPU_ZERO(&fewer);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
            if (CPU_ISSET(cpu, &before_)) {
                CPU_SET(cpu, &fewer);
                ++taken;
            }
        }
        granted_ = CPU_COUNT(&fewer);
        sched_setaffinity(0, sizeof fewer, &fewer);
    }
    ~ProcessorsAllowed() { sched_setaffinity(0, sizeof before_, &before_); }
    ProcessorsAllowed(const ProcessorsAllowed&) = delete;
    ProcessorsAllowed& operator=(const ProcessorsAllowed&) = delete;

    int granted() const { return granted_; }

  private:
    cpu_set_t before_{};
    int granted_ = 0;
};

// A share for every 4 MiB of the file, at least one, and no more than the processors the
// program may use.
TEST(DecodingShares, OnePer4MiBOfTheFileUpToTheProcessors) {
    const struct {
        std::uint64_t fileSize;
        std::size_t onTwo;  // shares with two processors
        std::size_t onOne;
    } cases[] = {
        {0, 1, 1},        {4 * kMiB - 1, 1, 1}, {4 * kMiB, 1, 1}, {8 * kMiB - 1, 1, 1},
        {8 * kMiB, 2, 1}, {12 * kMiB, 2, 1},    {2 * kGiB, 2, 1},
    };
    {
        const ProcessorsAllowed two(2);
        if (two.granted() < 2) {
            GTEST_SKIP() << "one processor only";
        }
        for (const auto& c : cases) {
            EXPECT_EQ(decodingShares(c.fileSize), c.onTwo) << c.fileSize << " bytes on two";
        }
    }
    const ProcessorsAllowed one(1);
    for (const auto& c : cases) {
        EXPECT_EQ(decodingShares(c.fileSize), c.onOne) << c.fileSize << " bytes on one";
    }
}

}  // namespace
}  // namespace orvanta::jet
