#include "EntryLines.h"

#include <algorithm>
#include <utility>

#include "PageHeader.h"

namespace orvanta {

// A line ends where the header's rules end, or sooner where the paper's printable area does.
EntryLines::EntryLines(PrintContext& context, std::vector<Word> title)
    : context_(context),
      surface_(context.surface),
      title_(std::move(title)),
      right_(std::min(layoutRight, surface_.printableWidth() - pageInset)),
      bottom_(surface_.printableHeight() - pageInset),
      pageHoldsEntryLines_(surface_.currentY() > entriesTop) {}

float EntryLines::print(const std::vector<Word>& words, float x) {
    const std::vector<PlacedLine> lines = wrapWords(surface_, words, x, entryIndent, right_);
    float firstY = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        setStyle(surface_, lines[index].front().style);
        if (pageHoldsEntryLines_ && surface_.currentY() + surface_.lineHeight() > bottom_) {
            continueOnNewPage();
        }
        if (index == 0) {
            firstY = surface_.currentY();
        }
        printPlaced(lines[index]);
        pageHoldsEntryLines_ = true;
    }
    return firstY;
}

// Each text of the line from its own x on the line's y; the line ends as the last one does.
void EntryLines::printPlaced(const PlacedLine& line) {
    const float y = surface_.currentY();
    for (const PlacedText& text : line) {
        setStyle(surface_, text.style);
        surface_.setCurrentX(text.x);
        surface_.setCurrentY(y);
        surface_.printLine(text.text);
    }
    setStyle(surface_, {});
}

// The header sets the face, size and bold but never the italic switch: the entry leaves it
// off, as it does before every header.
void EntryLines::continueOnNewPage() {
    setStyle(surface_, {});
    surface_.newPage();
    const bool abortedBefore = context_.printAborted;
    context_.printAborted = false;
    CabeceraImpresion(context_);
    const bool headerFailed = context_.printAborted;
    context_.printAborted = abortedBefore || headerFailed;
    if (headerFailed) {
        throw EntryLeftUnfinished{};
    }
    std::vector<Word> title = title_;
    title.push_back({" ", continuationMark, {}, false});
    for (const PlacedLine& line : wrapWords(surface_, title, 0, entryIndent, right_)) {
        printPlaced(line);
    }
    pageHoldsEntryLines_ = false;
}

}  // namespace orvanta
