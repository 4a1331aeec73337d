// The decoder protocol's numbers, and the program's reading of every way a decoder ends,
// each against the table of DecoderProtocol.h, step 7: the verdict, and whether a fresh
// decoder tried again. A stand-in decoder (ChildBehaviour.cpp) ends each way, for a
// catalog and for a table.
#include "data/jet/DecoderProtocol.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/jet/IsolatedDecoder.h"
#include "data/jet/UniqueFd.h"
#include "support/TempDirectory.h"

namespace orvanta::jet {
namespace {

using namespace decoder;

TEST(DecoderProtocol, EachDescriptorAndEachStatusMeansOneThing) {
    const std::vector<int> descriptors = {kFileDescriptor, kAnswerDescriptor, kRequestDescriptor,
                                          kSecondAnswerDescriptor, kProgressDescriptor};
    EXPECT_EQ(std::set<int>(descriptors.begin(), descriptors.end()).size(), descriptors.size());
    for (const int descriptor : descriptors) {
        EXPECT_GT(descriptor, STDERR_FILENO) << descriptor;
        EXPECT_LE(descriptor, kHighestDescriptor) << descriptor;
    }
    const std::vector<int> statuses = {kAnswered,   kDecodeFailed,  kSendFailed,  kOutOfMemory,
                                       kReadFailed, kSystemRefused, kOtherVersion};
    EXPECT_EQ(std::set<int>(statuses.begin(), statuses.end()).size(), statuses.size());
    for (const int status : statuses) {
        EXPECT_NE(status, EXIT_FAILURE) << status;
        EXPECT_NE(status, 2) << "a shell's status for its own misuse";
    }
}

// The limits come in the places the decoder reads them, and the request right after.
TEST(DecoderProtocol, TheLimitsFillTheArgumentsBeforeTheRequest) {
    const std::vector<std::string> limits = limitArguments(1, 2, 3);
    ASSERT_EQ(limits.size(), std::size_t(kFirstRequestArgument - kVersionArgument));
    const auto at = [&](int argument) { return limits[std::size_t(argument - kVersionArgument)]; };
    EXPECT_EQ(at(kVersionArgument), std::to_string(kProtocolVersion));
    EXPECT_EQ(at(kMemoryArgument), "1");
    EXPECT_EQ(at(kProcessorSecondsArgument), "2");
    EXPECT_EQ(at(kAnswerBytesArgument), "3");
}

struct Ending {
    std::vector<std::string> words;  // what the stand-in does
    DecodeVerdict verdict;
    int decoders;  // 2: a fresh decoder tried again
    // Only a decoder that never progresses has a stall limit: any other, however slow its
    // end (a sanitizer's report of a crash takes a while), ends in its time.
    bool stalls = false;
};

void PrintTo(const Ending& ending, std::ostream* out) {
    for (const std::string& word : ending.words) {
        *out << word << ' ';
    }
}

// A decoder that ends as `words` say, whatever it is asked, and counts its starts.
class EndingDecoder {
  public:
    explicit EndingDecoder(const std::vector<std::string>& words) {
        std::ofstream out(program());
        out << "#!/bin/sh\necho >> '" << startsFile().string() << "'\nexec '"
            << ORVANTA_CHILD_BEHAVIOUR << "'";
        for (int argument = kVersionArgument; argument < kFirstRequestArgument; ++argument) {
            out << " \"$" << argument << '"';
        }
        for (const std::string& word : words) {
            out << ' ' << word;
        }
        out << '\n';
        out.close();
        std::filesystem::permissions(program(), std::filesystem::perms::owner_all);
    }

    DecoderLimits limits(bool stalls) const {
        DecoderLimits limits{std::chrono::minutes(1)};
        if (stalls) {
            limits.stall = std::chrono::milliseconds(300);
        }
        limits.program = program().string();
        return limits;
    }
    // How many decoders started since the last call.
    int starts() {
        std::ifstream in(startsFile());
        const auto lines =
            std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
        const auto fresh = static_cast<int>(lines) - counted_;
        counted_ = static_cast<int>(lines);
        return fresh;
    }

  private:
    std::filesystem::path program() const { return directory_.file("decoder"); }
    std::filesystem::path startsFile() const { return directory_.file("starts"); }

    testing::TempDirectory directory_;
    int counted_ = 0;
};

class DecoderEndings : public ::testing::TestWithParam<Ending> {};

TEST_P(DecoderEndings, AreReadAsTheProtocolSays) {
    const Ending& ending = GetParam();
    EndingDecoder decoder(ending.words);
    const UniqueFd file(memfd_create("no-file", MFD_CLOEXEC));
    const DecoderLimits limits = decoder.limits(ending.stalls);
    EXPECT_EQ(readTableNamesInChild(file.get(), 0, limits).verdict, ending.verdict);
    EXPECT_EQ(decoder.starts(), ending.decoders) << "catalog";
    const TableRequest table{0, "Agencias"};
    EXPECT_EQ(decodeTablesInChildren(file.get(), 0, {&table, 1}, limits, 1).front().verdict,
              ending.verdict);
    EXPECT_EQ(decoder.starts(), ending.decoders) << "table";
}

std::string number(int value) {
    return std::to_string(value);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, DecoderEndings,
    ::testing::Values(
        Ending{{"tables", "Agencias"}, DecodeVerdict::Decoded, 1},
        Ending{{"exit", number(kAnswered)}, DecodeVerdict::OtherDecoder, 1},  // no stamp
        Ending{{"leave"}, DecodeVerdict::OtherDecoder, 1},
        Ending{{"unsealed", "5", "u"}, DecodeVerdict::Damaged, 2},
        Ending{{"damage"}, DecodeVerdict::Damaged, 1},
        Ending{{"exit", number(kDecodeFailed)}, DecodeVerdict::OtherDecoder, 1},  // no note
        Ending{{"exit", number(kSendFailed)}, DecodeVerdict::Damaged, 2},
        Ending{{"exit", number(kOutOfMemory)}, DecodeVerdict::OutOfMemory, 1},
        Ending{{"exit", number(kReadFailed)}, DecodeVerdict::ReadFailed, 1},
        Ending{{"exit", number(kSystemRefused)}, DecodeVerdict::Refused, 1},
        Ending{{"exit", number(kOtherVersion)}, DecodeVerdict::OtherDecoder, 1},
        Ending{{"exit", number(EXIT_FAILURE)}, DecodeVerdict::Damaged, 2},
        Ending{{"signal", number(SIGSEGV)}, DecodeVerdict::Damaged, 2},
        Ending{{"abort"}, DecodeVerdict::Damaged, 2},
        Ending{{"signal", number(SIGXCPU)}, DecodeVerdict::TimedOut, 1},
        Ending{{"signal", number(SIGKILL)}, DecodeVerdict::Interrupted, 2},
        Ending{{"signal", number(SIGTERM)}, DecodeVerdict::Interrupted, 2},
        Ending{{"loop"}, DecodeVerdict::TimedOut, 1, true}));

}  // namespace
}  // namespace orvanta::jet
