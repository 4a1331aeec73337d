// The lines of one agency entry kept on the paper: a line wider than the room wraps, and a
// line that would run below the printable area goes on a new page, under the page header
// and the entry's title again, so that what follows says whose it is.
#pragma once

#include <vector>

#include "LayoutUnits.h"
#include "LineWrapping.h"
#include "PrintContext.h"

namespace orvanta {

// What follows the entry's title where it goes on after a page break.
inline constexpr const char* continuationMark = "(continuación)";

// Where a wrapped line goes on, and where the brands stand.
inline constexpr float entryIndent = twipsAt(1.2);

// The page header of a continued entry failed: it is reported already, and the entry ends.
struct EntryLeftUnfinished {};

class EntryLines {
  public:
    // `title` is the entry's first line, as it is printed again on a continued page.
    EntryLines(PrintContext& context, std::vector<Word> title);

    // Prints `words` as one line from `x` at the current position, wrapped as the room needs,
    // and returns where its first line stands.
    float print(const std::vector<Word>& words, float x);

  private:
    void printPlaced(const PlacedLine& line);
    // Raises EntryLeftUnfinished when the new page's header fails.
    void continueOnNewPage();

    PrintContext& context_;
    PrintSurface& surface_;
    std::vector<Word> title_;
    float right_;
    float bottom_;
    // Below its header a page first takes one line whatever its height, so that a page
    // too short for any line still takes the entry on, line by line.
    bool pageHoldsEntryLines_;
};

}  // namespace orvanta
