// The real decoder failed by the system as a machine short of memory or with limits of
// its own fails it (DecoderFaults.cpp): every such failure is said of the system, for the
// search at hand only, and the next search, the fault gone, reads the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "JetTestSupport.h"
#include "data/jet/JetEngine.h"
#include "data/jet/JetMessages.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

// The decoders started while this lives meet `fault`.
class DecoderFault {
  public:
    explicit DecoderFault(const std::string& fault) {
        setenv("LD_PRELOAD", ORVANTA_DECODER_FAULTS, 1);
        setenv("ORVANTA_DECODER_FAULT", fault.c_str(), 1);
    }
    ~DecoderFault() {
        unsetenv("ORVANTA_DECODER_FAULT");
        unsetenv("LD_PRELOAD");
    }
    DecoderFault(const DecoderFault&) = delete;
    DecoderFault& operator=(const DecoderFault&) = delete;
};

class DecoderFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        if (kUnderAddressSanitizer) {
            GTEST_SKIP() << "the address sanitizer's runtime must come first in a decoder";
        }
    }

    std::size_t agencies(Database& database) {
        return readRows(database, "SELECT DSAGENCIA FROM Agencias", {}, {"DSAGENCIA"}).size();
    }
    std::size_t brands(Database& database) {
        return readRows(database, "SELECT DSMARCA FROM MARCAS", {}, {"DSMARCA"}).size();
    }

    TempDirectory directory_;
    const std::string file_ = directory_.writeDirectory(sampleAgencies(), sampleBrands()).string();
};

// In libmdb, in glib, which aborts on a failed allocation, in our own code, or in the C++
// runtime: wherever a decoder's allocation fails, the window's load lacks resources.
TEST_F(DecoderFaults, AFailedAllocationAnywhereInADecoderLacksResourcesUntilTheNextLoad) {
    const std::string lacking = jet::messages::noSystemResources(file_);
    std::vector<long> failing;
    for (long n = 0; n < 40; ++n) {
        failing.push_back(n);
    }
    for (long n = 40; n < 400000; n = n * 3 / 2) {
        failing.push_back(n);
    }
    std::size_t lacked = 0;
    for (const long n : failing) {
        JetEngine engine(windowEngineOptions({}));
        const auto load = [&] {
            const auto database = engine.OpenDatabase(file_, true, true);
            EXPECT_EQ(agencies(*database), sampleAgencies().size());
            EXPECT_EQ(brands(*database), sampleBrands().size());
        };
        std::string outcome;
        {
            const DecoderFault fault("allocation " + std::to_string(n));
            outcome = errorOf(load);
        }
        if (outcome != "no error") {
            EXPECT_EQ(outcome, lacking) << "allocation " << n;
            ++lacked;
        }
        EXPECT_EQ(errorOf(load), "no error") << "after allocation " << n;
    }
    EXPECT_GT(lacked, 0u);
}

// A call on the answer file the system refuses, at the open's decoder and at a table's:
// memory (or the memory files' room) short is a lack of resources, anything else the
// system's refusal; neither is kept.
TEST_F(DecoderFaults, ACallOnTheAnswerTheSystemRefusesIsSaidOfTheSystemAndNotKept) {
    const std::string lacking = jet::messages::noSystemResources(file_);
    const std::string refused = jet::messages::systemRefused(file_);
    const struct {
        std::string fault;
        std::string message;
    } cases[] = {
        {"ftruncate EFBIG", refused}, {"pwritev EIO", refused}, {"pwritev ENOSPC", lacking},
        {"pwritev ENOMEM", lacking},  {"seals EPERM", refused},
    };
    for (const auto& each : cases) {
        JetEngine engine;
        {
            const DecoderFault fault(each.fault);
            EXPECT_EQ(errorOf([&] { engine.OpenDatabase(file_, true, true); }), each.message)
                << each.fault;
        }
        const auto database = engine.OpenDatabase(file_, true, true);
        EXPECT_EQ(agencies(*database), sampleAgencies().size());
        {
            const DecoderFault fault(each.fault);
            EXPECT_EQ(errorOf([&] { brands(*database); }), each.message) << each.fault;
        }
        EXPECT_EQ(brands(*database), sampleBrands().size()) << each.fault;
    }
}

}  // namespace
}  // namespace orvanta::testing
