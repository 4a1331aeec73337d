// The page as the print routines draw on it: texts and straight rules at absolute
// positions in twips (1/1440 inch), from an origin the caller shifts.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace orvanta {

// A failure of the print device (no printer, printer fault, job refused).
class PrintError : public std::runtime_error {
  public:
    explicit PrintError(const std::string& what) : std::runtime_error(what) {}
};

class PrintSurface {
  public:
    virtual ~PrintSurface() = default;

    // Coordinates given to the left and top edges of the printable area.
    virtual void setScaleLeft(float twips) = 0;
    virtual void setScaleTop(float twips) = 0;

    // Where the top-left corner of the next text goes.
    virtual float currentX() const = 0;
    virtual float currentY() const = 0;
    virtual void setCurrentX(float twips) = 0;
    virtual void setCurrentY(float twips) = 0;

    virtual void setFontName(const std::string& name) = 0;
    virtual void setFontSize(float points) = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual void setFontItalic(bool italic) = 0;
    // Thickness of the rules drawn afterwards, in device pixels.
    virtual void setDrawWidth(int pixels) = 0;

    virtual void drawLine(float x1, float y1, float x2, float y2) = 0;
    // Draws `text` (UTF-8) at the current position, then moves to the start of the next
    // line: currentX becomes 0, currentY grows by one line of the current font.
    virtual void printLine(const std::string& text) = 0;
    virtual float textWidth(const std::string& text) = 0;
    // How far printLine moves down in the current font.
    virtual float lineHeight() = 0;

    // The size of the printable area: output beyond it does not reach the paper.
    virtual float printableWidth() const = 0;
    virtual float printableHeight() const = 0;

    // 1 on the first page of a document, one more after each newPage().
    virtual std::int16_t pageNumber() const = 0;
    virtual void newPage() = 0;
    // Ends the document and hands it to the printer; the next output starts a new one.
    virtual void endDocument() = 0;

    // Printers installed; 0 when there is none.
    virtual int printerCount() const = 0;
};

// The layout unit: one centimetre in twips.
inline constexpr float cm = 567.0f;

}  // namespace orvanta
