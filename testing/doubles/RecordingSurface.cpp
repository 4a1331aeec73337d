/*
 * Records output as items on the pages of an open document, which endDocument moves to the ended
 * ones. Pages are made on demand by currentPage(), and each text keeps the position and font in
 * force when it was printed.
 */
#include "RecordingSurface.h"

#include <utility>

namespace orvanta::testing {

namespace {

// Characters, not bytes: a continuation byte of UTF-8 starts no character.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (const char byte : text) {
        // "año" is four bytes, but the second byte of "ñ" has the form 10xxxxxx, so it counts as
        // 3.
        if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) {
            ++count;
        }
    }
    return count;
}

}  // namespace

float recordedLineHeight(float points) {
    return points * 23.0f;
}

float recordedTextWidth(const std::string& text, float points, bool bold) {
    // At 10 points an em is 200 twips, so "año" measures 300, or about 330 in bold.
    const float emTwips = points * 20.0f;
    const float characterWidth = emTwips * (bold ? 0.55f : 0.5f);
    return static_cast<float>(characterCount(text)) * characterWidth;
}

void RecordingSurface::drawLine(float x1, float y1, float x2, float y2) {
    currentPage().push_back(PrintedRule{x1, y1, x2, y2, drawWidth()});
}

void RecordingSurface::printLine(const std::string& text) {
    // Fetched before the test, so even an empty line opens the page; it also moves down a line.
    PrintedPage& page = currentPage();
    if (!text.empty()) {
        page.push_back(PrintedText{currentX(), currentY(), fontName(), fontSize(), fontBold(),
                                   fontItalic(), text});
    }
    setCurrentX(0);
    setCurrentY(currentY() + lineHeight());
}

float RecordingSurface::textWidth(const std::string& text) {
    return recordedTextWidth(text, fontSize(), fontBold());
}

std::int16_t RecordingSurface::pageNumber() const {
    const std::size_t pages = open_.pages.empty() ? 1 : open_.pages.size();
    return static_cast<std::int16_t>(pages);
}

void RecordingSurface::newPage() {
    // Makes sure the page being left exists: on an untouched document newPage() yields two pages.
    currentPage();
    open_.pages.emplace_back();
    setCurrentX(0);
    setCurrentY(0);
}

void RecordingSurface::endDocument() {
    if (!open_.pages.empty()) {
        ended_.push_back(std::exchange(open_, {}));
    }
    setCurrentX(0);
    setCurrentY(0);
}

std::vector<PrintedDocument> RecordingSurface::takeEndedDocuments() {
    return std::exchange(ended_, {});
}

// The reference holds only until a page is added.
PrintedPage& RecordingSurface::currentPage() {
    if (open_.pages.empty()) {
        open_.pages.emplace_back();
    }
    return open_.pages.back();
}

}  // namespace orvanta::testing
