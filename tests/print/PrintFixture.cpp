/*
 * Reads back what a print left on the recording surface and turns it into values a test can
 * compare. A test prints through the fixture's context, takes the ended document from printed(),
 * and passes one of its pages to texts() or entryTexts().
 */
#include "PrintFixture.h"

namespace orvanta::testing {

void PrintTo(const PrintedText& text, std::ostream* out) {
    *out << "(" << text.x << ", " << text.y << ") " << text.font << " " << text.size
         << (text.bold ? " bold" : "") << (text.italic ? " italic" : "") << " \"" << text.text
         << "\"";
}

}  // namespace orvanta::testing

namespace orvanta::testing {

const PrintedDocument& PrintFixture::printed() const {
    const auto& documents = printer.endedDocuments();
    if (documents.size() != 1) {
        ADD_FAILURE() << documents.size() << " documents ended, not one";
        // Static because a reference to it is returned; its single empty page lets a caller still
        // look at the first page after the failure.
        static const PrintedDocument none{{PrintedPage{}}};
        return none;
    }
    return documents.front();
}

std::vector<PrintedText> PrintFixture::texts(const PrintedPage& page) {
    std::vector<PrintedText> found;
    for (const PrintedItem& item : page) {
        if (const auto* text = std::get_if<PrintedText>(&item)) {
            found.push_back(*text);
        }
    }
    return found;
}

std::vector<PrintedText> PrintFixture::entryTexts(const PrintedPage& page) {
    constexpr std::size_t headerItems = 8;
    // Guards the iterator step below, which would run past the end of a shorter page. Exactly
    // eight items pass and give an empty list.
    if (page.size() < headerItems) {
        ADD_FAILURE() << "the page holds no whole header";
        return {};
    }
    return texts(PrintedPage(page.begin() + headerItems, page.end()));
}

PrintedText textAt(float x, float y, float size, bool bold, bool italic, std::string text) {
    return PrintedText{x, y, "Arial", size, bold, italic, std::move(text)};
}

}  // namespace orvanta::testing
