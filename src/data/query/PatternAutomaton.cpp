#include "PatternAutomaton.h"

#include <algorithm>
#include <utility>

#include "data/text/Utf8.h"

namespace orvanta {

bool PatternElement::takes(char32_t c) const {
    switch (kind) {
        case Kind::AnyCharacter:
            return true;
        case Kind::Digit:
            return c >= U'0' && c <= U'9';
        case Kind::Literal:
            return c == literal;
        case Kind::Set:
            return std::any_of(ranges.begin(), ranges.end(), [c](const Range& r) {
                       return r.first <= c && c <= r.last;
                   }) != negated;
        case Kind::AnyRun:
            break;
    }
    return false;
}

// Bit i of a state means "the first i elements have matched the text read so far"; bit
// elements.size() is the accepting one.
PatternAutomaton::PatternAutomaton(std::vector<PatternElement> elements)
    : elements_(std::move(elements)),
      words_(elements_.size() / 64 + 1),
      acceptWord_(elements_.size() / 64),
      acceptBit_(static_cast<unsigned>(elements_.size() % 64)),
      anyRunMask_(words_, 0),
      asciiMasks_(asciiCount * words_, 0),
      endsWithAnyRun_(!elements_.empty() && elements_.back().kind == PatternElement::Kind::AnyRun) {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const Word bit = Word{1} << (i % 64);
        if (elements_[i].kind == PatternElement::Kind::AnyRun) {
            anyRunMask_[i / 64] |= bit;
            continue;
        }
        for (char32_t c = 0; c < asciiCount; ++c) {
            if (elements_[i].takes(c)) {
                asciiMasks_[c * words_ + i / 64] |= bit;
            }
        }
    }
}

bool PatternAutomaton::matches(std::string_view foldedText) const {
    if (words_ <= inlineWords) {
        Word buffer[3 * inlineWords];
        return run(foldedText, buffer, buffer + words_, buffer + 2 * words_);
    }
    std::vector<Word> buffer(3 * words_);
    return run(foldedText, buffer.data(), buffer.data() + words_, buffer.data() + 2 * words_);
}

bool PatternAutomaton::run(std::string_view foldedText, Word* state, Word* next,
                           Word* scratch) const {
    std::fill(state, state + words_, Word{0});
    state[0] = 1;
    closeOverAnyRuns(state);
    std::size_t position = 0;
    while (position < foldedText.size()) {
        if (endsWithAnyRun_ && accepts(state)) {
            return true;
        }
        const char32_t c = decodeUtf8(foldedText, position);
        step(maskFor(c, scratch), state, next);
        closeOverAnyRuns(next);
        std::swap(state, next);
        if (std::all_of(state, state + words_, [](Word w) { return w == 0; })) {
            return false;
        }
    }
    return accepts(state);
}

// An element that takes the character moves its bit one position on; an AnyRun keeps
// its bit, having taken the character into its run.
void PatternAutomaton::step(const Word* mask, const Word* state, Word* next) const {
    Word carry = 0;
    for (std::size_t w = 0; w < words_; ++w) {
        const Word moved = state[w] & mask[w];
        next[w] = (moved << 1) | carry | (state[w] & anyRunMask_[w]);
        carry = moved >> 63;
    }
}

// An AnyRun may also take nothing: reaching it reaches the position after it. No AnyRun
// follows another, so one pass is enough.
void PatternAutomaton::closeOverAnyRuns(Word* state) const {
    Word carry = 0;
    for (std::size_t w = 0; w < words_; ++w) {
        const Word atAnyRun = state[w] & anyRunMask_[w];
        state[w] |= (atAnyRun << 1) | carry;
        carry = atAnyRun >> 63;
    }
}

const PatternAutomaton::Word* PatternAutomaton::maskFor(char32_t c, Word* scratch) const {
    if (c < asciiCount) {
        return &asciiMasks_[c * words_];
    }
    std::fill(scratch, scratch + words_, Word{0});
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i].kind != PatternElement::Kind::AnyRun && elements_[i].takes(c)) {
            scratch[i / 64] |= Word{1} << (i % 64);
        }
    }
    return scratch;
}

}  // namespace orvanta
