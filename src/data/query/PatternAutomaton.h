// The automaton of a compiled Like pattern, simulated on all pattern positions at once
// with one bit per position: each character of the text costs a few word operations per
// 64 pattern elements, never a backtrack, so matching is linear in the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvanta {

struct PatternElement {
    enum class Kind : std::uint8_t { AnyRun, AnyCharacter, Digit, Literal, Set };
    struct Range {
        char32_t first;
        char32_t last;
    };

    Kind kind = Kind::Literal;
    char32_t literal = 0;
    bool negated = false;
    std::vector<Range> ranges;

    // Whether this element, other than AnyRun, takes the folded code point `c`.
    bool takes(char32_t c) const;
};

class PatternAutomaton {
  public:
    // `elements` has no two AnyRun in a row.
    explicit PatternAutomaton(std::vector<PatternElement> elements);

    // `foldedText` is well-formed UTF-8, as foldText() leaves it.
    bool matches(std::string_view foldedText) const;

  private:
    using Word = std::uint64_t;
    static constexpr std::size_t asciiCount = 128;
    static constexpr std::size_t inlineWords = 4;

    bool run(std::string_view foldedText, Word* state, Word* next, Word* scratch) const;
    void step(const Word* mask, const Word* state, Word* next) const;
    void closeOverAnyRuns(Word* state) const;
    const Word* maskFor(char32_t c, Word* scratch) const;
    bool accepts(const Word* state) const { return (state[acceptWord_] >> acceptBit_) & 1; }

    std::vector<PatternElement> elements_;
    std::size_t words_;
    std::size_t acceptWord_;
    unsigned acceptBit_;
    std::vector<Word> anyRunMask_;
    std::vector<Word> asciiMasks_;  // asciiCount rows of words_ words
    bool endsWithAnyRun_;
};

}  // namespace orvanta
