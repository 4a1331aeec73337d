// The decoded files an engine keeps: the four last used, each for its latest version.
#include "data/jet/DecodedFileCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/Table.h"
#include "data/query/QueryableDatabase.h"

namespace orvanta::jet {
namespace {

// The inode tells files apart and the modification value tells versions of one file apart; the
// remaining fields are the same for every caller.
FileVersion versionOf(ino_t inode, std::int64_t modified = 1) {
    return FileVersion{1, inode, 4096, modified, 0, modified, 0};
}

// Every call makes a new object, so comparing pointers shows which decoding the cache returned.
std::shared_ptr<const QueryableDatabase> someTables() {
    return std::make_shared<const QueryableDatabase>(std::make_shared<const DecodedDatabase>());
}

class DecodedFileCacheTest : public ::testing::Test {
  protected:
    // Stores a decoding of files 1 to `count` in turn, the last one the latest used.
    void storeFiles(int count) {
        for (int file = 1; file <= count; ++file) {
            kept.push_back(someTables());
            cache.store(versionOf(static_cast<ino_t>(file)), kept.back());
        }
    }
    // Looking a file up also counts as using it, so calling this before a later store changes
    // which file is pushed out.
    bool holds(int file) { return cache.find(versionOf(static_cast<ino_t>(file))) != nullptr; }

    DecodedFileCache cache;
    // Files are numbered from 1, so the tables of file n are at index n - 1.
    std::vector<std::shared_ptr<const QueryableDatabase>> kept;
};

struct FilesStored {
    int files;
    std::vector<bool> held;  // files 1 to 5
};

// The base fixture is already a gtest Test, so the parameter comes from WithParamInterface and not
// from TestWithParam.
class FourFilesTest : public DecodedFileCacheTest,
                      public ::testing::WithParamInterface<FilesStored> {};

TEST_P(FourFilesTest, KeepsFourFilesAndAFifthPushesOutTheLeastLatelyUsed) {
    storeFiles(GetParam().files);
    for (int file = 1; file <= 5; ++file) {
        EXPECT_EQ(holds(file), GetParam().held[static_cast<std::size_t>(file - 1)]) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FourFilesTest,
                         ::testing::Values(FilesStored{3, {true, true, true, false, false}},
                                           FilesStored{4, {true, true, true, true, false}},
                                           FilesStored{5, {false, true, true, true, true}}));

TEST_F(DecodedFileCacheTest, AFileFoundAgainIsTheLatestUsed) {
    storeFiles(4);
    // The lookup moves file 1 from oldest to latest, which leaves file 2 as the one the fifth file
    // displaces.
    EXPECT_EQ(cache.find(versionOf(1)), kept[0]);
    cache.store(versionOf(5), someTables());
    EXPECT_TRUE(holds(1));
    EXPECT_FALSE(holds(2));
}

TEST_F(DecodedFileCacheTest, ANewVersionOfAFileTakesItsPlaceAndNoOtherFiles) {
    storeFiles(4);
    const auto changed = someTables();
    cache.store(versionOf(1, 2), changed);
    // Asking for the old version finds nothing, and must not drop the new one, which is looked up
    // next.
    EXPECT_EQ(cache.find(versionOf(1)), nullptr);
    EXPECT_EQ(cache.find(versionOf(1, 2)), changed);
    for (int file = 2; file <= 4; ++file) {
        EXPECT_TRUE(holds(file)) << file;
    }
}

}  // namespace
}  // namespace orvanta::jet
