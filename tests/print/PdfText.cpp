/*
 * Runs pdftotext on a finished PDF and turns its output into page texts or words with their boxes.
 * Both readers share one runner, which records a failed run as a test failure but still returns
 * whatever was written, so callers must cope with empty results. Looking up a word works on the
 * list already read and does not run the command again.
 */
#include "PdfText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <regex>
#include <sstream>

#include "support/CommandRunner.h"

namespace orvanta::testing {

namespace {

std::string runPdftotext(const std::vector<std::string>& options,
                         const std::filesystem::path& pdf) {
    std::vector<std::string> argv{"pdftotext"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(pdf.string());
    // A dash as the output name sends the text to standard output, where runCommand collects it.
    argv.emplace_back("-");
    const testing::CommandResult result = testing::runCommand(argv);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

std::string unescapeXml(std::string text) {
    // The ampersand comes last: decoded first, "&amp;lt;" would become "&lt;" and then wrongly
    // "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        // The search resumes behind the character just put in, so "&amp;amp;" gives "&amp;" and is
        // not decoded twice.
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, std::string_view(entity).size(), character);
        }
    }
    return text;
}

// Points as pdftotext writes them, whatever the process locale.
double points(const std::string& text) {
    double value = 0;
    // from_chars expects a dot in any locale; text that is no number leaves the value at 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::vector<std::string> pdfPages(const std::filesystem::path& pdf) {
    const std::string text = runPdftotext({"-layout", "-enc", "UTF-8"}, pdf);
    // Every page ends in a form feed.
    std::vector<std::string> pages;
    std::string page;
    std::istringstream stream(text);
    // The final form feed adds no empty page, while a blank page in between keeps its place as a
    // text.
    while (std::getline(stream, page, '\f')) {
        static const std::regex blanks(" +");
        pages.push_back(std::regex_replace(page, blanks, " "));
    }
    return pages;
}

std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf) {
    const std::string xhtml = runPdftotext({"-bbox", "-enc", "UTF-8"}, pdf);
    static const std::regex pageTag("<page ");
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    // Each page tag raises this before the page's words are met, so the first page is 1.
    int page = 0;
    std::istringstream lines(xhtml);
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, pageTag)) {
            ++page;
        }
        std::smatch match;
        if (std::regex_search(line, match, word)) {
            words.push_back({page, unescapeXml(match[5]), points(match[1]), points(match[2]),
                             points(match[3]), points(match[4])});
        }
    }
    return words;
}

PdfWord findWord(const std::vector<PdfWord>& words, const std::string& text, int page) {
    for (const PdfWord& word : words) {
        if (word.page == page && word.text == text) {
            return word;
        }
    }
    // This failure does not end the test: the caller goes on with an empty word on page 0, its box
    // all zeros.
    ADD_FAILURE() << "no word \"" << text << "\" on page " << page;
    return {};
}

}  // namespace orvanta::testing
