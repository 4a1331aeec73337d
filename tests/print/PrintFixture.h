// A window's worth of print state around a recording surface, and ways to read back what
// was printed.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PrintTestDoubles.h"
#include "data/DatabaseHandles.h"
#include "doubles/FailingSurface.h"
#include "doubles/RecordingSurface.h"
#include "print/PrintContext.h"

namespace orvanta::testing {

// Readable failures: a printed text as gtest shows it.
void PrintTo(const PrintedText& text, std::ostream* out);

// A recording printer that jams on one text: printing it raises the printer's error.
class JammingSurface : public RecordingSurface {
  public:
    std::string jamOn;
    bool endFails = false;

    void printLine(const std::string& text) override {
        if (!jamOn.empty() && text == jamOn) {
            throw PrintError("Atasco de papel.");
        }
        RecordingSurface::printLine(text);
    }
    void endDocument() override {
        if (endFails) {
            throw PrintError("La cola no admite trabajos.");
        }
        RecordingSurface::endDocument();
    }
};

class PrintFixture : public ::testing::Test {
  protected:
    BrandsEngine engine;
    ScriptedBoxes boxes;
    ResultRows results;
    SearchSummary summary{"Criterio de búsqueda: TODOS", "Tipos de agencias: Todas"};
    DatabaseHandles database{engine, boxes};
    JammingSurface printer;
    FailingSurface surface{printer};
    bool printAborted = false;
    PrintContext context{surface, boxes, results, summary, database, printAborted};

    // The only document ended so far.
    const PrintedDocument& printed() const;
    // The texts of one page in print order.
    static std::vector<PrintedText> texts(const PrintedPage& page);
    // The texts of a page after its header's eight items (six texts and two rules).
    static std::vector<PrintedText> entryTexts(const PrintedPage& page);
};

// A text at (x, y) in Arial of `size` points.
PrintedText textAt(float x, float y, float size, bool bold, bool italic, std::string text);

}  // namespace orvanta::testing
