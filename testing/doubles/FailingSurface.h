// A print surface that passes everything to another one, except that it can be told to
// make one operation fail as a faulty printer would. It stages failures that no real
// queue produces on demand: a fault in the middle of a header or of an entry.
#pragma once

#include "print/PrintSurface.h"

namespace orvanta::testing {

class FailingSurface : public PrintSurface {
  public:
    explicit FailingSurface(PrintSurface& device) : device_(device) {}

    // The `n`th operation from now (1 is the next one) raises a PrintError instead of
    // reaching the device; later ones reach it again. Asking for the printer count is not
    // a print operation and is never counted.
    void failOperation(int n) { remaining_ = n; }

    void setScaleLeft(float twips) override;
    void setScaleTop(float twips) override;
    float currentX() const override;
    float currentY() const override;
    void setCurrentX(float twips) override;
    void setCurrentY(float twips) override;
    void setFontName(const std::string& name) override;
    void setFontSize(float points) override;
    void setFontBold(bool bold) override;
    void setFontItalic(bool italic) override;
    void setDrawWidth(int pixels) override;
    void drawLine(float x1, float y1, float x2, float y2) override;
    void printLine(const std::string& text) override;
    float textWidth(const std::string& text) override;
    float lineHeight() override;
    float printableWidth() const override;
    float printableHeight() const override;
    std::int16_t pageNumber() const override;
    void newPage() override;
    void endDocument() override;
    int printerCount() const override { return device_.printerCount(); }

  private:
    // Counts one operation and raises the staged failure when its turn has come.
    void count() const;

    PrintSurface& device_;
    mutable int remaining_ = 0;
};

}  // namespace orvanta::testing
