// Decoders that the machine, not the file, makes fail, in the window's engine: killed by
// another hand (as the kernel's out-of-memory killer does), stopped, or crashed once
// (support/FaultyDecoder.h). Each failure is reported for the query at hand, and the next
// query reads the file, unless a fresh decoder repeated a crash, which is the file's
// damage and stays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "JetTestSupport.h"
#include "data/EngineError.h"
#include "data/jet/DecoderProgram.h"
#include "data/jet/JetEngine.h"
#include "data/jet/JetMessages.h"
#include "support/FaultyDecoder.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

namespace fs = std::filesystem;

struct Fault {
    const char* name;
    int signalNumber;
    int decodersOfOneRead;  // a killed decoder is tried again, a stopped one not
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

fs::path faultyDecoder(const TempDirectory& directory, std::string_view request, int signalNumber,
                       int decoders) {
    return writeFaultyDecoder(directory, request, signalNumber, decoders, jet::decoderProgram());
}

JetEngineOptions optionsWith(const fs::path& program) {
    JetEngineOptions options = windowEngineOptions({});
    options.decoderProgram = program.string();
    // A stopped decoder is seen as one in a moment, not after the usual ten seconds.
    options.decodeStallLimit = std::chrono::milliseconds(500);
    return options;
}

std::size_t agencyCount(Database& database) {
    return readRows(database, "SELECT DSAGENCIA FROM Agencias", {}, {"DSAGENCIA"}).size();
}

std::size_t brandCount(Database& database) {
    return readRows(database, "SELECT DSMARCA FROM MARCAS", {}, {"DSMARCA"}).size();
}

class DecoderInterruptions : public ::testing::TestWithParam<Fault> {
  protected:
    DecoderInterruptions() : file_(directory_.writeDirectory(sampleAgencies(), sampleBrands())) {}

    std::string failureOfOneRead() const {
        return GetParam().signalNumber == SIGSTOP
                   ? jet::messages::readingTookTooLong(file_.string())
                   : jet::messages::readingInterrupted(file_.string());
    }

    TempDirectory directory_;
    fs::path file_;
};

// Both tables are decoded together at the first query; each of their decoders fails, and
// so does the fresh one that tries again, when there is one.
TEST_P(DecoderInterruptions, ATableDecoderFailingTwiceFailsThatQueryAloneAndTheNextReadsTheFile) {
    const Fault& fault = GetParam();
    JetEngine engine(optionsWith(
        faultyDecoder(directory_, "table", fault.signalNumber, 2 * fault.decodersOfOneRead)));
    const auto database = engine.OpenDatabase(file_.string(), true, true);
    EXPECT_EQ(errorOf([&] { agencyCount(*database); }), failureOfOneRead());
    EXPECT_EQ(agencyCount(*database), sampleAgencies().size());
    EXPECT_EQ(brandCount(*database), sampleBrands().size());
}

TEST_P(DecoderInterruptions, ACatalogDecoderFailingTwiceFailsThatOpenAloneAndTheNextReadsTheFile) {
    const Fault& fault = GetParam();
    JetEngine engine(optionsWith(
        faultyDecoder(directory_, "catalog", fault.signalNumber, fault.decodersOfOneRead)));
    EXPECT_EQ(errorOf([&] { engine.OpenDatabase(file_.string(), true, true); }),
              failureOfOneRead());
    const auto database = engine.OpenDatabase(file_.string(), true, true);
    EXPECT_EQ(agencyCount(*database), sampleAgencies().size());
}

// The out-of-memory killer sends SIGKILL; a user's kill or a session's end, SIGTERM or
// SIGHUP. A stopped decoder is not tried again at once: it has cost its stall limit.
INSTANTIATE_TEST_SUITE_P(Signals, DecoderInterruptions,
                         ::testing::Values(Fault{"Kill", SIGKILL, 2}, Fault{"Term", SIGTERM, 2},
                                           Fault{"Hangup", SIGHUP, 2}, Fault{"Stop", SIGSTOP, 1}),
                         [](const auto& fault) { return std::string(fault.param.name); });

TEST(DecoderInterruption, ADecoderKilledOnceIsReplacedByAFreshOneAndTheQueryReads) {
    TempDirectory directory;
    const fs::path file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    JetEngine engine(optionsWith(faultyDecoder(directory, "table", SIGKILL, 2)));
    const auto database = engine.OpenDatabase(file.string(), true, true);
    EXPECT_EQ(agencyCount(*database), sampleAgencies().size());
    EXPECT_EQ(brandCount(*database), sampleBrands().size());
}

// A crash once may be the machine's; one that a fresh decoder repeats on the same version
// of the file is its damage, and is kept without another decoder.
TEST(DecoderInterruption, ACrashIsDamageOnlyWhenAFreshDecoderRepeatsIt) {
    {
        TempDirectory once;
        const fs::path file = once.writeDirectory(sampleAgencies(), sampleBrands());
        JetEngine engine(optionsWith(faultyDecoder(once, "table", SIGSEGV, 2)));
        const auto database = engine.OpenDatabase(file.string(), true, true);
        EXPECT_EQ(agencyCount(*database), sampleAgencies().size());
    }
    TempDirectory directory;
    const fs::path file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    JetEngine engine(optionsWith(faultyDecoder(directory, "table", SIGSEGV, 4)));
    const auto database = engine.OpenDatabase(file.string(), true, true);
    const std::string damaged = jet::messages::damaged(file.string());
    EXPECT_EQ(errorOf([&] { agencyCount(*database); }), damaged);
    const std::size_t decodes = engine.statistics().tableDecodes;
    EXPECT_EQ(errorOf([&] { agencyCount(*database); }), damaged);
    EXPECT_EQ(engine.statistics().tableDecodes, decodes);
}

// What the window's busy cursor hears: how deep in long reads the engine is, and how deep
// it went.
class DepthOfLongReads : public ReadWaitListener {
  public:
    void longReadBegan() override { deepest_ = std::max(deepest_, ++depth_); }
    void longReadEnded() override { --depth_; }
    int depth() const { return depth_; }
    int deepest() const { return deepest_; }

  private:
    int depth_ = 0;
    int deepest_ = 0;
};

// A stopped decoder keeps the query waiting for its stall limit, well past a moment.
TEST(DecoderInterruption, AReadThatKeepsTheCallerWaitingIsToldAsItBeginsAndEnds) {
    TempDirectory directory;
    const fs::path file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    JetEngineOptions options = optionsWith(faultyDecoder(directory, "table", SIGSTOP, 2));
    const auto listener = std::make_shared<DepthOfLongReads>();
    options.longReadListener = listener;
    JetEngine engine(options);
    const auto database = engine.OpenDatabase(file.string(), true, true);
    EXPECT_EQ(errorOf([&] { agencyCount(*database); }),
              jet::messages::readingTookTooLong(file.string()));
    EXPECT_GE(listener->deepest(), 1);
    EXPECT_EQ(listener->depth(), 0);
}

}  // namespace
}  // namespace orvanta::testing
