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

std::vector<BrandRow> brandsOfEach(int agencies) {
    std::vector<BrandRow> rows;
    rows.reserve(agencies);
    for (int i = 0; i < agencies; ++i) {
        rows.push_back({.DSMARCA = "Marca " + std::to_string(i % 700),
                        .CDSIGLA = "RUDAX",
                        .CDAGENCIA = static_cast<double>(i)});
    }
    return rows;
}

// A file whose agencies take a decoder some tens of megabytes, and as many brands.
class DecoderMemory : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        directory_ = new TempDirectory();
        writeDirectoryDatabase(file(), numberedAgencies(100000), brandsOfEach(100000));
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

// The window's load, which decodes both tables at once, under caps from too little to
// start to enough: wherever a decoder's allocation fails, in libmdb, glib or our own
// code, the load lacks resources, and so does the same load again, decoded afresh.
TEST_F(DecoderMemory, AWindowsLoadShortOfMemoryAnywhereLacksResourcesEveryTime) {
    const std::string lacking = jet::messages::noSystemResources(file().string());
    bool lackedResources = false;
    for (std::size_t mebibytes = 4; mebibytes <= 40; mebibytes += 3) {
        JetEngineOptions options = windowEngineOptions({});
        options.decoderMemoryLimit = mebibytes * kMiB;
        JetEngine engine(options);
        for (int load = 0; load < 2; ++load) {
            const std::string outcome = errorOf([&] {
                const auto database = engine.OpenDatabase(file().string(), true, true);
                EXPECT_EQ(agencyCount(*database), 100000u);
                EXPECT_EQ(readRows(*database, "SELECT DSMARCA FROM MARCAS", {}, {"DSMARCA"}).size(),
                          100000u);
            });
            if (outcome != "no error") {
                EXPECT_EQ(outcome, lacking) << mebibytes << " MiB, load " << load;
                lackedResources = true;
            }
        }
    }
    EXPECT_TRUE(lackedResources);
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
    // Every column too: the answers the program maps then take more of its address space.
    std::vector<std::string> everyColumn = directoryRecordColumns();
    everyColumn.insert(everyColumn.end(), {"FECHA_ALTA", "TPAGENCIA", "IT_REGVOL"});
    const std::string queries[] = {"SELECT CDAGENCIA FROM Agencias",
                                   selectColumns("Agencias", everyColumn)};
    for (const int mebibytes : caps) {
        for (const std::string& query : queries) {
            const CommandResult result =
                runCommand({"prlimit", "--as=" + std::to_string(mebibytes * kMiB),
                            ORVANTA_QUERY_TOOL, file().string(), query});
            if (result.err.find("error while loading shared libraries") != std::string::npos) {
                continue;  // too little for the system to start any program of this size
            }
            if (result.exitCode == 0) {
                read = true;
                EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 100001)
                    << mebibytes;
            } else {
                EXPECT_EQ(result.exitCode, 1) << mebibytes << " MiB: " << result.err;
                EXPECT_EQ(result.err, lacking) << mebibytes << " MiB, " << query;
                lackedResources = lackedResources || result.err == lacking;
            }
        }
    }
    EXPECT_TRUE(lackedResources);
    EXPECT_TRUE(read);
}

// The whole program under a file size limit, as `ulimit -f` sets it: an answer within
// it reads; beyond it, the system's refusal, unless only the soft limit is low, which the
// decoders raise to the hard one.
TEST(FileSizeLimit, TheQueryToolReadsWhatFitsAndSaysTheSystemRefusesTheRest) {
    TempDirectory directory;
    const std::filesystem::path small = directory.writeDirectory(sampleAgencies(), sampleBrands());
    const std::filesystem::path large = directory.file("Grande.mdb");
    writeDirectoryDatabase(large, numberedAgencies(20000));
    const std::string every = selectColumns("Agencias", directoryRecordColumns());
    const struct {
        std::string limit;
        std::filesystem::path file;
        std::size_t rows;  // 0: refused
    } cases[] = {
        {"102400", small, sampleAgencies().size()},
        {"102400", large, 0},
        {"102400:unlimited", large, 20000},
    };
    for (const auto& each : cases) {
        const CommandResult result = runCommand(
            {"prlimit", "--fsize=" + each.limit, ORVANTA_QUERY_TOOL, each.file.string(), every});
        if (each.rows == 0) {
            EXPECT_EQ(result.exitCode, 1) << each.limit;
            EXPECT_EQ(result.err, jet::messages::systemRefused(each.file.string()) + "\n");
        } else {
            EXPECT_EQ(result.exitCode, 0) << each.limit << ": " << result.err;
            EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), each.rows + 1)
                << each.limit;
        }
    }
}

}  // namespace
}  // namespace orvanta::testing
