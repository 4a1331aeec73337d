/*
 * Compiles a Like pattern and matches folded texts against it. The pattern is folded, decoded into
 * code points and read into a list of elements, from which the constructor picks the cheapest way
 * to match: accept everything, search for a substring, or run the automaton. Syntax errors surface
 * while the elements are read, so matching has none to report.
 */
#include "LikePattern.h"

#include <cstring>  // memmem: two-way search, linear in the text

#include <algorithm>
#include <utility>

#include "data/EngineError.h"
#include "data/text/TextFolding.h"
#include "data/text/Utf8.h"

namespace orvanta {
namespace {

using Kind = PatternElement::Kind;

PatternElement elementOf(Kind kind, char32_t literal = 0) {
    PatternElement element;
    element.kind = kind;
    element.literal = literal;
    return element;
}

// The reason completes a Spanish sentence, so it starts in lower case and brings no full stop.
[[noreturn]] void throwMalformed(const std::string& reason) {
    throw EngineError("El patrón de búsqueda no es válido: " + reason + ".");
}

// Works in code points so that "?", "#" or a set takes a whole character, even one of several
// bytes.
std::u32string codePointsOf(std::string_view text) {
    std::u32string out;
    std::size_t position = 0;
    while (position < text.size()) {
        out.push_back(decodeUtf8(text, position));
    }
    return out;
}

// Needs i inside the pattern and leaves it just past what was read: three places for "a-f", one
// for a single character. In "a-]" the "]" is no upper end, so "a" and then "-" are read as single
// characters. The test on i + 2 keeps both look-aheads within the pattern.
PatternElement::Range readRange(const std::u32string& pattern, std::size_t& i) {
    const char32_t first = pattern[i];
    if (i + 2 < pattern.size() && pattern[i + 1] == U'-' && pattern[i + 2] != U']') {
        const char32_t last = pattern[i + 2];
        if (last < first) {
            std::string range;
            appendUtf8(range, first);
            range += '-';
            appendUtf8(range, last);
            throwMalformed("el intervalo «" + range + "» va de mayor a menor");
        }
        i += 3;
        return {first, last};
    }
    ++i;
    return {first, first};
}

// Reads a bracketed list whose "[" is just before `i`; returns the position after its
// "]". Inside the brackets "*", "?", "#" and "[" stand for themselves, and a "-" first or
// last is a plain character. An empty list matches the empty run, as "[!]" matches any
// character.
std::size_t readSet(const std::u32string& pattern, std::size_t i,
                    std::vector<PatternElement>& elements) {
    PatternElement set;
    set.kind = Kind::Set;
    // Only a "!" right after the bracket negates; in "[a!]" it is an ordinary member.
    if (i < pattern.size() && pattern[i] == U'!') {
        set.negated = true;
        ++i;
    }
    // The first "]" closes the list, so a "]" cannot be a member of it.
    while (i < pattern.size() && pattern[i] != U']') {
        set.ranges.push_back(readRange(pattern, i));
    }
    if (i == pattern.size()) {
        throwMalformed("falta el cierre «]»");
    }
    // An empty list adds no element, so "a[]b" reads just as "ab".
    if (!set.ranges.empty()) {
        elements.push_back(std::move(set));
    } else if (set.negated) {
        elements.push_back(elementOf(Kind::AnyCharacter));
    }
    return i + 1;
}

std::vector<PatternElement> readElements(const std::u32string& pattern) {
    std::vector<PatternElement> elements;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char32_t c = pattern[i++];
        if (c == U'*') {
            // Neighbouring runs merge into one, as they match the same texts: "a**b" gives three
            // elements. This also reduces "**" to the single run that the constructor looks for.
            if (elements.empty() || elements.back().kind != Kind::AnyRun) {
                elements.push_back(elementOf(Kind::AnyRun));
            }
        } else if (c == U'?') {
            elements.push_back(elementOf(Kind::AnyCharacter));
        } else if (c == U'#') {
            elements.push_back(elementOf(Kind::Digit));
        } else if (c == U'[') {
            i = readSet(pattern, i, elements);
        } else {
            elements.push_back(elementOf(Kind::Literal, c));
        }
    }
    return elements;
}

// True for "*sol*", false for "*s?l*" or "sol*". At least three elements are needed, so that there
// is a literal between two separate runs.
bool isContainsTest(const std::vector<PatternElement>& elements) {
    if (elements.size() < 3 || elements.front().kind != Kind::AnyRun ||
        elements.back().kind != Kind::AnyRun) {
        return false;
    }
    return std::all_of(elements.begin() + 1, elements.end() - 1,
                       [](const PatternElement& e) { return e.kind == Kind::Literal; });
}

}  // namespace

// Folding comes first because matches receives folded text and compares it as it stands.
LikePattern LikePattern::compile(std::string_view pattern) {
    return LikePattern(readElements(codePointsOf(foldText(pattern))));
}

// Every element but a run takes exactly one code point.
LikePattern::LikePattern(std::vector<PatternElement> elements)
    : minimumLength_(static_cast<std::size_t>(
          std::count_if(elements.begin(), elements.end(),
                        [](const PatternElement& e) { return e.kind != Kind::AnyRun; }))),
      automaton_(elements) {
    if (elements.size() == 1 && elements.front().kind == Kind::AnyRun) {
        strategy_ = Strategy::AnyText;
    } else if (isContainsTest(elements)) {
        strategy_ = Strategy::Contains;
        // Skips the run at each end and encodes the literals back to UTF-8, since the search works
        // on bytes: "*sol*" leaves "sol". In well-formed UTF-8 a match cannot begin in the middle
        // of a character, so bytes give the same answer as code points.
        for (std::size_t i = 1; i + 1 < elements.size(); ++i) {
            appendUtf8(containedText_, elements[i].literal);
        }
    } else {
        // Takes the rest, an empty pattern included, as that has no elements.
        strategy_ = Strategy::Automaton;
    }
}

// The text must already be folded, as nothing here folds it.
bool LikePattern::matches(std::string_view foldedText) const {
    switch (strategy_) {
        case Strategy::AnyText:
            return true;
        case Strategy::Contains:
            // The length test also keeps a null pointer of an empty view out of memmem.
            return foldedText.size() >= containedText_.size() &&
                   memmem(foldedText.data(), foldedText.size(), containedText_.data(),
                          containedText_.size()) != nullptr;
        case Strategy::Automaton:
            break;
    }
    return automaton_.matches(foldedText);
}

}  // namespace orvanta
