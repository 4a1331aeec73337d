/*
 * Turns a printed PDF back into one line of text and checks that the expected entries stand in it
 * in order, then that the printed words lie on the paper. The PDF's text and the expected strings
 * go through the same folding of blanks, so a line wrapped between words still matches. The check
 * takes two passes: the first finds where each entry starts, the second looks for an entry's
 * brands between its own start and the next one.
 */
#include "ReadBackEntries.h"

#include <gmock/gmock.h>

#include <regex>

#include "PdfText.h"

namespace orvanta::testing {

namespace {

std::string oneBlankRuns(const std::string& text) {
    static const std::regex whiteSpace("\\s+");
    return std::regex_replace(text, whiteSpace, " ");
}

// Where `firstLine` starts an entry at or after `from`, or npos.
std::size_t entryStart(const std::string& text, const std::string& firstLine, std::size_t from) {
    // The mark is matched with one plain blank before it, so the text searched must have had its
    // blanks folded already.
    static const std::string continued = " (continuación)";
    std::size_t at = text.find(firstLine, from);
    while (at != std::string::npos &&
           text.compare(at + firstLine.size(), continued.size(), continued) == 0) {
        // Moves on by one byte only, so the next search can't skip a first line that starts soon
        // after a repeated one.
        at = text.find(firstLine, at + 1);
    }
    return at;
}

}  // namespace

std::vector<ExpectedEntry> expectedEntries(const ResultRows& results,
                                           const std::vector<std::vector<std::string>>& brands) {
    std::vector<ExpectedEntry> entries;
    for (std::size_t row = 0; row < results.rowCount(); ++row) {
        // The brands are matched to rows by position; `at` throws if there are fewer brand lists
        // than rows.
        entries.push_back(
            {results.entry(1, row) + " (" + results.entry(2, row) + ") " + results.entry(7, row),
             brands.at(row)});
    }
    return entries;
}

std::string flowingText(const std::filesystem::path& pdf) {
    std::string text;
    for (const std::string& page : pdfPages(pdf)) {
        // The added blank keeps the last word of a page from joining the first of the next; a
        // doubled blank is folded below.
        text += page + " ";
    }
    return oneBlankRuns(text);
}

void expectEntriesReadBack(const std::filesystem::path& pdf,
                           const std::vector<ExpectedEntry>& entries) {
    const std::string text = flowingText(pdf);
    std::vector<std::size_t> starts;
    std::size_t from = 0;
    for (const ExpectedEntry& entry : entries) {
        const std::size_t start = entryStart(text, oneBlankRuns(entry.firstLine), from);
        EXPECT_NE(start, std::string::npos) << "no first line " << entry.firstLine;
        // A first line that isn't found still gets a start, so `starts` keeps one element per
        // entry and the second pass can index it.
        starts.push_back(start == std::string::npos ? from : start);
        from = starts.back() + 1;
    }
    std::size_t missing = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const std::size_t end = index + 1 < starts.size() ? starts[index + 1] : text.size();
        std::size_t at = starts[index];
        for (const std::string& brand : entries[index].brands) {
            const std::string printed = oneBlankRuns(brand);
            const std::size_t found = text.find(printed, at);
            // A brand that ends beyond `end` belongs to a later entry. `at` then stays where it
            // was, so the next brand is still looked for in this entry.
            if (found == std::string::npos || found + printed.size() > end) {
                ADD_FAILURE() << "no brand " << brand << " in " << entries[index].firstLine;
                // Stops at the twentieth missing brand, which also skips the check of the paper's
                // edges.
                if (++missing == 20) {
                    return;
                }
                continue;
            }
            at = found + printed.size();
        }
    }

    // A4 in points.
    for (const PdfWord& word : pdfWords(pdf)) {
        ASSERT_GE(word.xMin, 0) << word.text;
        ASSERT_LE(word.xMax, 595.3) << word.text;
        ASSERT_LE(word.yMax, 841.9) << word.text;
    }
}

}  // namespace orvanta::testing
