// Lines wider than the room the paper leaves them, broken into lines that fit: at the last
// blank that fits, or where the room ends when a word holds no blank.
#pragma once

#include <string>
#include <vector>

#include "PrintSurface.h"

namespace orvanta {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

void setStyle(PrintSurface& surface, TextStyle style);

// A piece of a line that a break never enters. `separator` stands before it when both share
// a line and is left out where the line breaks; it takes the style of the text before it.
// A word that may be cut is cut where the room ends when it is wider than a whole line; any
// other word stands whole, even past the room.
struct Word {
    std::string separator;
    std::string text;
    TextStyle style;
    bool mayBeCut = true;
};

// The words of `text` between its blanks, each blank the separator of the word after it.
std::vector<Word> wordsOf(const std::string& text, TextStyle style);

// A text of one style placed at `x` on its line.
struct PlacedText {
    float x = 0;
    TextStyle style;
    std::string text;
};
using PlacedLine = std::vector<PlacedText>;

// Places `words` from `firstX` on, and every further line from `indent`, so that no line
// ends past `right` unless a word that may not be cut is wider than the room. Consecutive
// words of one style on a line make one text. Measures in the surface's current font face
// and size.
std::vector<PlacedLine> wrapWords(PrintSurface& surface, const std::vector<Word>& words,
                                  float firstX, float indent, float right);

}  // namespace orvanta
