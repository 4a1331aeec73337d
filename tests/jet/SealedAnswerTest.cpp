#include "data/jet/SealedAnswer.h"

#include <gtest/gtest.h>

#include <cstddef>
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
std::string sealedBytes(const std::vector<Piece>& pieces, std::size_t size) {
    const std::vector<std::string> texts = piecesOf(pieces);
    const UniqueFd file = createAnswerFile();
    const SealOutcome sealed = sealAnswer(file.get(), size, [&](const AnswerPieces& put) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            std::string copy = texts[i];
            put(pieces[i].lasting ? texts[i] : copy, pieces[i].lasting);
            copy.assign(copy.size(), '#');
        }
    });
    if (sealed != SealOutcome::Sealed) {
        return "not sealed";
    }
    const auto answer = SealedAnswer::map(file.get(), size);
    return answer ? std::string(answer->bytes()) : "not mapped";
}

TEST(SealedAnswer, HoldsEveryPieceInOrderHoweverTheyAreHandedOver) {
    const std::vector<std::vector<Piece>> cases = {
        {},
        {{5, false}, {3, true}, {4000, true}, {1, false}},
        {{200000, false}, {7, true}},              // copied in parts larger than its buffer
        std::vector<Piece>(2000, Piece{9, true}),  // more pieces than a write takes
        std::vector<Piece>(1500, Piece{1500, true}),
    };
    for (const std::vector<Piece>& pieces : cases) {
        std::string expected;
        for (const std::string& text : piecesOf(pieces)) {
            expected += text;
        }
        EXPECT_EQ(sealedBytes(pieces, expected.size()), expected) << pieces.size() << " pieces";
    }
}

TEST(SealedAnswer, IsNotSealedWhenThePiecesFallShortOfOrPassTheSize) {
    const std::vector<Piece> pieces = {{10, false}, {2000, true}};
    EXPECT_EQ(sealedBytes(pieces, 2011), "not sealed");
    EXPECT_EQ(sealedBytes(pieces, 2009), "not sealed");
}

}  // namespace
}  // namespace orvanta::jet
