// Every input kept under regressions/<target>/ (inputs that once broke the program, and a
// few hand-made hard cases) replayed through its fuzz target's harness, so that the normal
// and sanitizer builds check them on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzHarness.h"

namespace orvanta::fuzz {
namespace {

std::vector<std::filesystem::path> regressionInputs(const char* target) {
    std::vector<std::filesystem::path> inputs;
    const std::filesystem::path directory =
        std::filesystem::path(ORVANTA_FUZZ_REGRESSIONS) / target;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.is_regular_file()) {
            inputs.push_back(entry.path());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename Harness>
void replayAll(const char* target, Harness harness) {
    const auto inputs = regressionInputs(target);
    ASSERT_FALSE(inputs.empty()) << "no inputs under regressions/" << target;
    for (const std::filesystem::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::vector<std::uint8_t> bytes = bytesOf(input);
        EXPECT_NO_THROW(harness(bytes));
    }
}

TEST(FuzzRegressions, databaseFilesOpenOrFailWithAnEngineError) {
    replayAll("database-file",
              [](const std::vector<std::uint8_t>& bytes) { openAndSearchDatabaseFile(bytes); });
}

// The same files decoded in this very process, as the decoding child does: a fault of
// the decoder that the child would hide behind "damaged file" shows here.
TEST(FuzzRegressions, databaseFilesDecodeInProcessOrFailAsDamaged) {
    replayAll("database-file",
              [](const std::vector<std::uint8_t>& bytes) { decodeJetImageInProcess(bytes); });
}

TEST(FuzzRegressions, jetTextValuesDecodeToWellFormedUtf8) {
    replayAll("jet-text",
              [](const std::vector<std::uint8_t>& bytes) { decodeJetTextValue(bytes); });
}

TEST(FuzzRegressions, decoderAnswersAreRefusedOrReadBackSound) {
    replayAll("decoder-answer",
              [](const std::vector<std::uint8_t>& bytes) { checkDecoderAnswer(bytes); });
}

TEST(FuzzRegressions, queriesAndPatternsRunOrFailWithAnEngineError) {
    replayAll("query", [](const std::vector<std::uint8_t>& bytes) { runQueryOrPattern(bytes); });
}

}  // namespace
}  // namespace orvanta::fuzz
