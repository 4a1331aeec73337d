// What a PDF says when read back: its pages' text laid out as printed, and where each word
// stands.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvanta::testing {

// One text per page, as `pdftotext -layout` reads them, with every run of blanks made one:
// the layout's spacing only approximates what was printed.
std::vector<std::string> pdfPages(const std::filesystem::path& pdf);

struct PdfWord {
    int page = 0;  // from 1
    std::string text;
    // In points from the page's top-left corner.
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Every word with its box, as `pdftotext -bbox` finds them.
std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf);

// The first word of `words` that is `text`; fails the test when there is none.
PdfWord findWord(const std::vector<PdfWord>& words, const std::string& text, int page = 1);

}  // namespace orvanta::testing
