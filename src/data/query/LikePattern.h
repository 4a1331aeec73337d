// The patterns of the Like operator: "*" any run of characters, "?" any one character,
// "#" any digit, "[abc]", "[a-z]" and "[!abc]" one character in or out of a list, every
// other character itself. Characters are code points compared in folded form (see
// TextFolding.h), so "[a-c]" also takes "Á". A pattern is compiled once per query.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "PatternAutomaton.h"

namespace orvanta {

class LikePattern {
  public:
    // Throws EngineError when the pattern is malformed (an unclosed "[", a reversed range).
    static LikePattern compile(std::string_view pattern);

    // `foldedText` is a text as foldText() leaves it.
    bool matches(std::string_view foldedText) const;
    // The fewest code points of a text it matches: a longer pattern than a column's
    // values can be is settled without reading them.
    std::size_t minimumLength() const { return minimumLength_; }

  private:
    // The search box's "*text*" and "*" are most of the patterns the program runs; they
    // have cheaper answers than the automaton, with the same results.
    enum class Strategy : std::uint8_t { AnyText, Contains, Automaton };

    explicit LikePattern(std::vector<PatternElement> elements);

    Strategy strategy_;
    std::size_t minimumLength_;
    std::string containedText_;
    PatternAutomaton automaton_;
};

}  // namespace orvanta
