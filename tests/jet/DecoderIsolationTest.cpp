// The decoding program as the engine runs it: from a process whose other threads are busy
// in the libraries the decoder uses, on a huge sparse file, on a file that shrinks, and
// short of memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <glib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "JetTestSupport.h"
#include "data/EngineError.h"
#include "data/jet/DecoderProgress.h"
#include "data/jet/JetEngine.h"
#include "data/jet/JetImageDecoder.h"
#include "data/jet/JetMessages.h"
#include "data/jet/PagedFile.h"
#include "data/jet/UniqueFd.h"
#include "support/CommandRunner.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

std::size_t agencyCount(Database& database) {
    return readRows(database, "SELECT DSAGENCIA FROM Agencias", {}, {"DSAGENCIA"}).size();
}

std::vector<AgencyRow> numberedAgencies(int count) {
    std::vector<AgencyRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        rows.push_back({.DSAGENCIA = "Viajes Ñandú " + std::to_string(i),
                        .CDSIGLA = "RUDAX",
                        .CDAGENCIA = static_cast<double>(i),
                        .CDSUCUR = 0.0,
                        .DSMUNI = "Cáceres"});
    }
    return rows;
}

// Work that takes and gives back the locks of malloc, iconv and glib all the time.
void keepTheLibrariesBusy(const std::atomic<bool>& stop) {
    while (!stop) {
        std::vector<std::string> texts(64, std::string(100, 'x'));
        iconv_t converter = iconv_open("UTF-16LE", "UTF-8");
        char input[] = "Cáceres";
        char output[64];
        char* in = input;
        char* out = output;
        std::size_t inLeft = sizeof input - 1;
        std::size_t outLeft = sizeof output;
        iconv(converter, &in, &inLeft, &out, &outLeft);
        iconv_close(converter);
        GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, nullptr);
        for (int i = 0; i < 32; ++i) {
            g_hash_table_insert(table, g_strdup_printf("clave %d", i), nullptr);
        }
        g_hash_table_destroy(table);
    }
}

TEST(DecoderIsolation, DecodesAgainAndAgainWhileOtherThreadsHoldTheLibrariesLocks) {
    TempDirectory directory;
    const auto file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    std::atomic<bool> stop = false;
    std::vector<std::thread> busy;
    busy.reserve(4);
    for (int i = 0; i < 4; ++i) {
        busy.emplace_back(keepTheLibrariesBusy, std::cref(stop));
    }
    std::size_t decodes = 0;
    for (int round = 0; round < 200; ++round) {
        JetEngine engine;  // a new one each round, so that each round decodes anew
        const auto database = engine.OpenDatabase(file.string(), true, true);
        ASSERT_EQ(agencyCount(*database), sampleAgencies().size()) << round;
        decodes += engine.statistics().catalogReads + engine.statistics().tableDecodes;
    }
    stop = true;
    for (std::thread& thread : busy) {
        thread.join();
    }
    EXPECT_EQ(decodes, 400u);
}

class SparseFile : public ::testing::Test {
  protected:
    // A sound file with 2 GiB of nothing after its pages: the tables use only the start.
    SparseFile() : file_(directory_.writeDirectory(sampleAgencies(), sampleBrands())) {
        dataBytes_ = std::filesystem::file_size(file_);
        std::filesystem::resize_file(file_, 2048 * kMiB);
    }

    TempDirectory directory_;
    std::filesystem::path file_;
    std::uint64_t dataBytes_ = 0;
};

TEST_F(SparseFile, TheDecoderReadsOnlyThePagesTheTablesUse) {
    const jet::UniqueFd fd(open(file_.c_str(), O_RDONLY | O_CLOEXEC));
    jet::PagedFile pages(fd.get(), std::filesystem::file_size(file_));
    const std::vector<std::string> names = jet::readJetTableNames(&pages);
    ASSERT_EQ(names, (std::vector<std::string>{"Agencias", "MARCAS"}));
    EXPECT_EQ(jet::decodeJetTable(&pages, 0).rowCount(), sampleAgencies().size());
    EXPECT_FALSE(pages.readFailed());
    EXPECT_LE(pages.bytesRead(), dataBytes_ + std::uint64_t{64} * 1024);
}

TEST_F(SparseFile, OpeningAndQueryingItCostsTheMemoryOfItsTablesNotOfItsSize) {
    JetEngine engine;
    const auto database = engine.OpenDatabase(file_.string(), true, true);
    EXPECT_EQ(agencyCount(*database), sampleAgencies().size());
    rusage decoders{};
    rusage self{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &decoders), 0);
    ASSERT_EQ(getrusage(RUSAGE_SELF, &self), 0);
    // ru_maxrss is in KiB: the largest decoder, and this process.
    EXPECT_LT(static_cast<std::uint64_t>(decoders.ru_maxrss) * 1024, 256 * kMiB);
    EXPECT_LT(static_cast<std::uint64_t>(self.ru_maxrss) * 1024, 256 * kMiB);
}

// The counter the program watches, as a decoder attaches to it, rises with the pages read.
TEST_F(SparseFile, TheDecoderCountsThePagesItReadsWhereTheProgramSeesThem) {
    jet::DecoderProgress watched = jet::DecoderProgress::create();
    jet::DecoderProgress counted = jet::DecoderProgress::attach(watched.fd());
    const jet::UniqueFd fd(open(file_.c_str(), O_RDONLY | O_CLOEXEC));
    jet::PagedFile pages(fd.get(), std::filesystem::file_size(file_));
    pages.showProgressIn(&counted);
    ASSERT_EQ(jet::readJetTableNames(&pages).size(), 2u);
    const std::uint64_t afterCatalog = watched.load();
    EXPECT_EQ(jet::decodeJetTable(&pages, 0).rowCount(), sampleAgencies().size());
    EXPECT_GT(afterCatalog, 0u);
    EXPECT_GT(watched.load(), afterCatalog);
    EXPECT_EQ(watched.load(), pages.bytesRead());
}

TEST(ShrinkingFile, AReadPastTheNewEndFailsInsteadOfGivingATableThatLooksComplete) {
    TempDirectory directory;
    const auto file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    const jet::UniqueFd fd(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    jet::PagedFile pages(fd.get(), std::filesystem::file_size(file));
    ASSERT_EQ(jet::readJetTableNames(&pages).size(), 2u);
    std::filesystem::resize_file(file, std::uintmax_t{4096} * 3);
    try {
        (void)jet::decodeJetTable(&pages, 0);
    } catch (const std::exception&) {
        // libmdb may stop at the failed read or go on; the flag decides either way.
    }
    EXPECT_TRUE(pages.readFailed());
}

TEST(ShrinkingFile, ATableFirstNamedAfterTheFileShrankIsAChangedFile) {
    TempDirectory directory;
    const auto file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    JetEngine engine;
    const auto database = engine.OpenDatabase(file.string(), true, true);
    std::filesystem::resize_file(file, std::uintmax_t{4096} * 3);
    EXPECT_EQ(errorOf([&] { agencyCount(*database); }),
              jet::messages::changedWhileReading(file.string()));
}

// A file whose agencies take a decoder some tens of megabytes.
class DecoderMemory : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        directory_ = new TempDirectory();
        writeDirectoryDatabase(file(), numberedAgencies(100000));
    }
    static void TearDownTestSuite() { delete directory_; }
    static std::filesystem::path file() { return directory_->file("Agencias.mdb"); }

    void SetUp() override {
        if (kUnderAddressSanitizer) {
            GTEST_SKIP() << "the address sanitizer needs more address space than any cap allows";
        }
    }

    static TempDirectory* directory_;
};

TempDirectory* DecoderMemory::directory_ = nullptr;

TEST_F(DecoderMemory, ADecoderShortOfMemoryIsALackOfResourcesTriedAgainAtTheNextQuery) {
    JetEngineOptions options;
    // Enough to start and read the catalog, too little for 100,000 agencies.
    options.decoderMemoryLimit = 12 * kMiB;
    JetEngine engine(options);
    const auto database = engine.OpenDatabase(file().string(), true, true);
    const std::string lacking = jet::messages::noSystemResources(file().string());
    EXPECT_EQ(errorOf([&] { agencyCount(*database); }), lacking);
    EXPECT_EQ(errorOf([&] { agencyCount(*database); }), lacking);
    EXPECT_EQ(engine.statistics().tableDecodes, 2u);
}

// The whole program under a cap on its address space, as `ulimit -v` sets: it reads the
// file or says it lacks the resources, and never aborts.
TEST_F(DecoderMemory, TheQueryToolUnderAnAddressSpaceCapReadsOrSaysItLacksResources) {
    const std::string lacking = jet::messages::noSystemResources(file().string()) + "\n";
    bool lackedResources = false;
    bool read = false;
    // Fine steps where the system's start ends: a query of one column needs little more.
    std::vector<int> caps;
    for (int mebibytes = 32; mebibytes < 64; mebibytes += 2) {
        caps.push_back(mebibytes);
    }
    caps.insert(caps.end(), {64, 96, 128, 256, 1024, 4096});
    for (const int mebibytes : caps) {
        const CommandResult result =
            runCommand({"prlimit", "--as=" + std::to_string(mebibytes * kMiB), ORVANTA_QUERY_TOOL,
                        file().string(), "SELECT CDAGENCIA FROM Agencias"});
        if (result.err.find("error while loading shared libraries") != std::string::npos) {
            continue;  // too little for the system to start any program of this size
        }
        if (result.exitCode == 0) {
            read = true;
            EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 100001) << mebibytes;
        } else {
            EXPECT_EQ(result.exitCode, 1) << mebibytes << " MiB: " << result.err;
            EXPECT_EQ(result.err, lacking) << mebibytes << " MiB";
            lackedResources = lackedResources || result.err == lacking;
        }
    }
    EXPECT_TRUE(lackedResources);
    EXPECT_TRUE(read);
}

}  // namespace
}  // namespace orvanta::testing
