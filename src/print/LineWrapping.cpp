#include "LineWrapping.h"

#include <optional>

namespace orvanta {

namespace {

// Widths in the styles of the texts measured, setting the font only where the style changes.
class Measure {
  public:
    explicit Measure(PrintSurface& surface) : surface_(surface) {}

    float operator()(TextStyle style, const std::string& text) {
        if (style != style_) {
            setStyle(surface_, style);
            style_ = style;
        }
        return surface_.textWidth(text);
    }

  private:
    PrintSurface& surface_;
    std::optional<TextStyle> style_;
};

// `line` with `word` after its last text. A text of another style starts where the previous
// one and the separator end, measured in the previous style.
PlacedLine appended(Measure& width, PlacedLine line, const Word& word) {
    PlacedText& last = line.back();
    if (last.style == word.style) {
        last.text += word.separator + word.text;
    } else {
        line.push_back(
            {last.x + width(last.style, last.text + word.separator), word.style, word.text});
    }
    return line;
}

float endOf(Measure& width, const PlacedLine& line) {
    return line.back().x + width(line.back().style, line.back().text);
}

std::size_t nextCharacter(const std::string& text, std::size_t at) {
    do {
        ++at;
    } while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
    return at;
}

// The bytes of the longest start of `text` that fits between `x` and `right`; one character
// at least, so that every line takes something.
std::size_t fittingStart(Measure& width, const Word& word, float x, float right) {
    std::size_t fitting = nextCharacter(word.text, 0);
    for (std::size_t end = nextCharacter(word.text, fitting); end <= word.text.size();
         end = nextCharacter(word.text, end)) {
        if (x + width(word.style, word.text.substr(0, end)) > right) {
            break;
        }
        fitting = end;
    }
    return fitting;
}

// A blank doubled where the line breaks would end it in a blank.
void trimEnd(std::string& text) {
    text.erase(text.find_last_not_of(' ') + 1);
}

// All the words on one line, whether or not it fits.
PlacedLine unbroken(Measure& width, const std::vector<Word>& words, float x) {
    PlacedLine line{{x, words.front().style, words.front().text}};
    for (std::size_t index = 1; index < words.size(); ++index) {
        line = appended(width, std::move(line), words[index]);
    }
    return line;
}

// Word by word, each line taking what fits of the rest.
std::vector<PlacedLine> broken(Measure& width, const std::vector<Word>& words, float firstX,
                               float indent, float right) {
    std::vector<PlacedLine> lines(1);
    for (Word word : words) {
        for (;;) {
            PlacedLine& line = lines.back();
            if (!line.empty()) {
                PlacedLine longer = appended(width, line, word);
                if (word.text.empty() || endOf(width, longer) <= right) {
                    line = std::move(longer);
                    break;
                }
                trimEnd(line.back().text);
                lines.emplace_back();
                continue;
            }
            // A blank doubled where the line broke starts no line of its own.
            if (word.text.empty() && lines.size() > 1) {
                break;
            }
            const float x = lines.size() == 1 ? firstX : indent;
            if (!word.mayBeCut || x + width(word.style, word.text) <= right) {
                line.push_back({x, word.style, word.text});
                break;
            }
            const std::size_t cut = fittingStart(width, word, x, right);
            line.push_back({x, word.style, word.text.substr(0, cut)});
            if (cut == word.text.size()) {
                break;
            }
            word = Word{"", word.text.substr(cut), word.style, true};
            lines.emplace_back();
        }
    }
    return lines;
}

}  // namespace

void setStyle(PrintSurface& surface, TextStyle style) {
    surface.setFontBold(style.bold);
    surface.setFontItalic(style.italic);
}

std::vector<Word> wordsOf(const std::string& text, TextStyle style) {
    std::vector<Word> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        words.push_back(
            {std::string(start == 0 ? 0 : 1, ' '), text.substr(start, blank - start), style, true});
        if (blank == std::string::npos) {
            return words;
        }
        start = blank + 1;
    }
}

std::vector<PlacedLine> wrapWords(PrintSurface& surface, const std::vector<Word>& words,
                                  float firstX, float indent, float right) {
    if (words.empty()) {
        return {};
    }
    Measure width(surface);
    PlacedLine line = unbroken(width, words, firstX);
    if (endOf(width, line) <= right) {
        return {std::move(line)};
    }
    return broken(width, words, firstX, indent, right);
}

}  // namespace orvanta
