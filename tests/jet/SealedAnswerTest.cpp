#include "data/jet/SealedAnswer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvanta::jet {
namespace {

struct Piece {
    std::size_t bytes;
    bool lasting;
};

// The bytes a run of pieces makes, each piece of its own letter so that a piece written
// twice, out of order or not at all shows.
std::vector<std::string> piecesOf(const std::vector<Piece>& pieces) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        texts.emplace_back(pieces[i].bytes, static_cast<char>('a' + i % 26));
    }
    return texts;
}

// A piece not handed over as lasting is overwritten once the call returns, as a buffer
// reused for the next would be.
SealOutcome sealPieces(int fd, const std::vector<Piece>& pieces, std::size_t size,
                       PieceWriter write = pwritev) {
    const std::vector<std::string> texts = piecesOf(pieces);
    return sealAnswer(
        fd, size,
        [&](const AnswerPieces& put) {
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                std::string copy = texts[i];
                put(pieces[i].lasting ? texts[i] : copy, pieces[i].lasting);
                copy.assign(copy.size(), '#');
            }
        },
        write);
}

std::string sealedBytes(const std::vector<Piece>& pieces, std::size_t size,
                        PieceWriter write = pwritev) {
    const UniqueFd file = createAnswerFile();
    if (sealPieces(file.get(), pieces, size, write) != SealOutcome::Sealed) {
        return "not sealed";
    }
    const MappedAnswer mapped = SealedAnswer::map(file.get(), size);
    return mapped.outcome == SealOutcome::Sealed ? std::string(mapped.answer.bytes())
                                                 : "not mapped";
}

// The system may write less than it is given, down to one byte, and end anywhere, inside a
// piece or between two.
std::size_t writeCut = 0;
ssize_t writeCutShort(int fd, const iovec* pieces, int count, off_t offset) {
    std::vector<iovec> part;
    std::size_t left = writeCut;
    for (int i = 0; i < count && left > 0; ++i) {
        part.push_back({pieces[i].iov_base, std::min(left, pieces[i].iov_len)});
        left -= part.back().iov_len;
    }
    return pwritev(fd, part.data(), static_cast<int>(part.size()), offset);
}

// A write that fails with `writeError`, after `writeCut` bytes of the first were written.
int writeError = 0;
ssize_t writeThenFail(int fd, const iovec* pieces, int count, off_t offset) {
    if (offset == 0 && writeCut > 0) {
        return writeCutShort(fd, pieces, count, offset);
    }
    errno = writeError;
    return -1;
}

// Copied and written-in-place pieces taking turns, `pairs` of each, then `tail`.
std::vector<Piece> alternating(std::size_t pairs, const std::vector<Piece>& tail = {}) {
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < pairs; ++i) {
        pieces.push_back({5, false});
        pieces.push_back({1024, true});
    }
    pieces.insert(pieces.end(), tail.begin(), tail.end());
    return pieces;
}

TEST(SealedAnswer, HoldsEveryPieceInOrderHoweverTheyAreHandedOver) {
    const std::vector<std::vector<Piece>> cases = {
        {},
        {{5, false}, {3, true}, {4000, true}, {1, false}},
        {{200000, false}, {7, true}},              // copied in parts larger than its buffer
        std::vector<Piece>(2000, Piece{9, true}),  // more pieces than a write takes
        std::vector<Piece>(1500, Piece{1500, true}),
        // Lasting pieces about the size below which they are copied.
        {{1023, true}, {1024, true}, {1025, true}, {1023, true}},
        // The copy buffer filled exactly, and a byte short of it, before one more piece.
        {{65536, false}, {1, false}},
        {{65535, false}, {2, false}, {1024, true}},
        // As many pieces as one write takes, one fewer and one more.
        alternating(255, {{5, false}}),
        alternating(256),
        alternating(256, {{5, false}}),
    };
    for (const std::vector<Piece>& pieces : cases) {
        std::string expected;
        for (const std::string& text : piecesOf(pieces)) {
            expected += text;
        }
        EXPECT_EQ(sealedBytes(pieces, expected.size()), expected) << pieces.size() << " pieces";
    }
}

std::vector<std::vector<Piece>> piecesCutAnywhere() {
    return {
        {{5, false}, {3, true}, {4000, true}, {1, false}},
        {{70000, false}, {7, true}},
        std::vector<Piece>(2000, Piece{9, true}),
        std::vector<Piece>(600, Piece{1500, true}),
        alternating(256, {{5, false}}),
    };
}

TEST(SealedAnswer, HoldsEveryPieceInOrderHoweverShortTheSystemCutsTheWrites) {
    for (const std::size_t cut : {std::size_t{1}, std::size_t{7}, std::size_t{1024},
                                  std::size_t{4097}, std::size_t{70000}}) {
        writeCut = cut;
        for (const std::vector<Piece>& pieces : piecesCutAnywhere()) {
            std::string expected;
            for (const std::string& text : piecesOf(pieces)) {
                expected += text;
            }
            EXPECT_EQ(sealedBytes(pieces, expected.size(), writeCutShort), expected)
                << pieces.size() << " pieces, writes of " << cut << " bytes";
        }
    }
}

// Whatever the system says when it will not write the answer, it is said of the system:
// no memory (or no room for memory files) is a lack of memory, anything else a refusal.
TEST(SealedAnswer, AWriteTheSystemRefusesSaysWhetherMemoryRanShort) {
    const struct {
        int error;
        std::size_t writtenFirst;
        SealOutcome outcome;
    } cases[] = {
        {ENOMEM, 0, SealOutcome::OutOfMemory},    {ENOSPC, 0, SealOutcome::OutOfMemory},
        {ENOSPC, 3000, SealOutcome::OutOfMemory}, {EIO, 0, SealOutcome::Refused},
        {EIO, 3000, SealOutcome::Refused},        {EFBIG, 0, SealOutcome::Refused},
    };
    const std::vector<Piece> pieces = {{2000, true}, {5000, false}};
    for (const auto& each : cases) {
        writeError = each.error;
        writeCut = each.writtenFirst;
        const UniqueFd file = createAnswerFile();
        EXPECT_EQ(sealPieces(file.get(), pieces, 7000, writeThenFail), each.outcome)
            << each.error << " after " << each.writtenFirst;
    }
}

// The process's file size limit, lowered for the test and SIGXFSZ ignored as the
// decoder ignores it.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(SealedAnswer, AnAnswerPastTheFileSizeLimitOrThatCannotBeSealedIsRefused) {
    const std::vector<Piece> pieces = {{6000, true}};
    {
        const FileSizeLimit limit(4096);
        const UniqueFd file = createAnswerFile();
        EXPECT_EQ(sealPieces(file.get(), pieces, 6000), SealOutcome::Refused);
        const UniqueFd small = createAnswerFile();
        EXPECT_EQ(sealPieces(small.get(), {{4000, true}}, 4000), SealOutcome::Sealed);
    }
    const UniqueFd unsealable(memfd_create("no-seals", MFD_CLOEXEC));
    EXPECT_EQ(sealPieces(unsealable.get(), pieces, 6000), SealOutcome::Refused);
}

TEST(SealedAnswer, IsMappedOnlyWhenSealedWithinItsSizeAndTheSystemGivesTheRoom) {
    const UniqueFd unsealed = createAnswerFile();
    ASSERT_EQ(ftruncate(unsealed.get(), 100), 0);
    EXPECT_EQ(SealedAnswer::map(unsealed.get(), 100).outcome, SealOutcome::Failed);
    const UniqueFd sealed = createAnswerFile();
    ASSERT_EQ(sealPieces(sealed.get(), {{100, true}}, 100), SealOutcome::Sealed);
    EXPECT_EQ(SealedAnswer::map(sealed.get(), 99).outcome, SealOutcome::Failed);
    EXPECT_EQ(SealedAnswer::map(sealed.get(), 100).answer.bytes().size(), 100u);
    // No seals to tell: the system refuses the question.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const UniqueFd reading(ends[0]);
    const UniqueFd writing(ends[1]);
    EXPECT_EQ(SealedAnswer::map(reading.get(), 100).outcome, SealOutcome::Refused);
    // Larger than any process's address space: the mapping has no room, yet the memory
    // file, holding nothing, costs none.
    const std::uint64_t huge = std::uint64_t{200} << 40;
    const UniqueFd vast = createAnswerFile();
    ASSERT_EQ(ftruncate(vast.get(), static_cast<off_t>(huge)), 0);
    ASSERT_EQ(fcntl(vast.get(), F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW), 0);
    EXPECT_EQ(SealedAnswer::map(vast.get(), SIZE_MAX).outcome, SealOutcome::OutOfMemory);
}

TEST(SealedAnswer, IsNotSealedWhenThePiecesFallShortOfOrPassTheSize) {
    const std::vector<Piece> pieces = {{10, false}, {2000, true}};
    EXPECT_EQ(sealedBytes(pieces, 2011), "not sealed");
    EXPECT_EQ(sealedBytes(pieces, 2009), "not sealed");
}

}  // namespace
}  // namespace orvanta::jet
