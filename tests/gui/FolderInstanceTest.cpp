// One running program per user and folder: the name they meet at, and a later start
// handing its activation token to the one that holds the name.
#include "app/FolderInstance.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QTest>
#include <filesystem>
#include <memory>
#include <vector>

#include "support/TempDirectory.h"

namespace orvanta::app {
namespace {

namespace fs = std::filesystem;

TEST(FolderInstanceName, IsOneForEveryPathOfAFolderAndAnotherForAnotherFolderOrUser) {
    const testing::TempDirectory directory;
    const fs::path folder = directory.path() / "agencias";
    fs::create_directories(folder / "sub");
    fs::create_directories(directory.path() / "otra");
    fs::create_directory_symlink(folder, directory.path() / "enlace");
    const QString name = folderInstanceName(1000, folder);

    const fs::path samePlaces[] = {folder / ".", folder / "sub" / "..",
                                   directory.path() / "enlace"};
    for (const fs::path& place : samePlaces) {
        EXPECT_EQ(folderInstanceName(1000, place), name) << place;
    }
    EXPECT_NE(folderInstanceName(1000, directory.path() / "otra"), name);
    EXPECT_NE(folderInstanceName(1001, folder), name);
    // An abstract socket's name has room for 107 bytes.
    EXPECT_LT(name.toUtf8().size(), 100);
}

class FolderInstanceTest : public ::testing::Test {
  protected:
    // A program's instance that records the tokens later starts hand it.
    std::unique_ptr<FolderInstance> instanceFor(const fs::path& folder) {
        return std::make_unique<FolderInstance>(
            folderInstanceName(getuid(), folder),
            [this](const QByteArray& token) { tokens.push_back(token); });
    }
    // The tokens handed over so far, once `count` of them have come.
    std::vector<QByteArray> tokensOnceThereAre(std::size_t count) {
        // A limit for a lost message, not a measure of speed.
        static_cast<void>(QTest::qWaitFor([&] { return tokens.size() >= count; }, 10000));
        return tokens;
    }

    testing::TempDirectory directory;
    std::vector<QByteArray> tokens;
};

TEST_F(FolderInstanceTest, ALaterStartForTheFolderHandsItsTokenToTheRunningOneAndEnds) {
    const auto running = instanceFor(directory.path());
    ASSERT_TRUE(running->claim("first"));

    EXPECT_FALSE(instanceFor(directory.path())->claim("token-de-activacion"));
    EXPECT_FALSE(instanceFor(directory.path() / ".")->claim(""));
    EXPECT_EQ(tokensOnceThereAre(2), (std::vector<QByteArray>{"token-de-activacion", ""}));
}

// A token is handed over whole up to 4096 bytes; a longer one arrives cut there.
TEST_F(FolderInstanceTest, ATokenArrivesWholeUpTo4096BytesAndALongerOneCutThere) {
    const auto running = instanceFor(directory.path());
    ASSERT_TRUE(running->claim(""));
    std::vector<QByteArray> expected;
    for (const qsizetype length : {4095, 4096, 4097}) {
        const QByteArray token(length, 't');
        EXPECT_FALSE(instanceFor(directory.path())->claim(token));
        expected.push_back(token.left(4096));
        EXPECT_EQ(tokensOnceThereAre(expected.size()), expected) << length;
    }
}

TEST_F(FolderInstanceTest, AnotherFolderRunsAloneAndAnEndedProgramLeavesNothingBehind) {
    const fs::path other = directory.path() / "otra";
    fs::create_directory(other);
    auto running = instanceFor(directory.path());
    ASSERT_TRUE(running->claim(""));
    EXPECT_TRUE(instanceFor(other)->claim(""));

    running.reset();
    const auto next = instanceFor(directory.path());
    EXPECT_TRUE(next->claim(""));
    EXPECT_FALSE(instanceFor(directory.path())->claim("otra vez"));
    EXPECT_EQ(tokensOnceThereAre(1), std::vector<QByteArray>{"otra vez"});
}

}  // namespace
}  // namespace orvanta::app
