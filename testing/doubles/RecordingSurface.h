// A print surface that keeps what is printed instead of sending it anywhere: every page's
// texts and rules in the system's own coordinates (twips from the origin that scaleLeft and
// scaleTop set), with fonts of fixed, simple metrics so that a layout is reproducible.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "print/StatefulSurface.h"

namespace orvanta::testing {

struct PrintedText {
    float x = 0;
    float y = 0;
    std::string font;
    float size = 0;
    bool bold = false;
    bool italic = false;
    std::string text;
    friend bool operator==(const PrintedText&, const PrintedText&) = default;
};

struct PrintedRule {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    int width = 0;
    friend bool operator==(const PrintedRule&, const PrintedRule&) = default;
};

using PrintedItem = std::variant<PrintedText, PrintedRule>;
using PrintedPage = std::vector<PrintedItem>;

struct PrintedDocument {
    std::vector<PrintedPage> pages;
};

// The metrics of every font on this surface: a line is 23 twips per point (Arial's line
// spacing is about 1.15 em), and each character is half an em wide, 0.55 em in bold.
float recordedLineHeight(float points);
float recordedTextWidth(const std::string& text, float points, bool bold);

// A4 without margins, as the PDF surface prints it: 21 x 29.7 cm.
inline constexpr float recordedPaperWidth = 11905.5f;
inline constexpr float recordedPaperHeight = 16837.8f;

class RecordingSurface : public StatefulSurface {
  public:
    explicit RecordingSurface(int printers = 1) : printers_(printers) {}

    void drawLine(float x1, float y1, float x2, float y2) override;
    void printLine(const std::string& text) override;
    float textWidth(const std::string& text) override;
    float lineHeight() override { return recordedLineHeight(fontSize()); }
    float printableWidth() const override { return printableWidth_; }
    float printableHeight() const override { return printableHeight_; }
    std::int16_t pageNumber() const override;
    void newPage() override;
    void endDocument() override;
    int printerCount() const override { return printers_; }

    // A printer whose paper or margins leave another printable area.
    void setPrintableArea(float width, float height) {
        printableWidth_ = width;
        printableHeight_ = height;
    }

    // The documents ended so far, oldest first; taking them forgets them.
    const std::vector<PrintedDocument>& endedDocuments() const { return ended_; }
    std::vector<PrintedDocument> takeEndedDocuments();
    // The document being printed: empty until its first output.
    const PrintedDocument& openDocument() const { return open_; }

  private:
    PrintedPage& currentPage();

    int printers_;
    float printableWidth_ = recordedPaperWidth;
    float printableHeight_ = recordedPaperHeight;
    PrintedDocument open_;
    std::vector<PrintedDocument> ended_;
};

}  // namespace orvanta::testing
