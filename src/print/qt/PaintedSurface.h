// The drawing that every device surface shares: the surface's state in twips, mapped onto
// a PDF drawn by Qt at the device's resolution, and measured on that same device. What
// becomes of each finished PDF is for the device to say.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPdfWriter>
#include <memory>

#include "print/StatefulSurface.h"

class QBuffer;
class QIODevice;
class QPainter;

namespace orvanta {

// The paper, the printable area (its margins) and the resolution of a device.
struct PageSetup {
    QPageLayout layout;
    int dotsPerInch = 300;
};

// A4 without margins at 300 dots per inch.
PageSetup a4PageSetup();

// Where the finished PDFs of a surface go: a file, a printer.
class DocumentOutput {
  public:
    struct Target {
        QIODevice* device = nullptr;
        PageSetup setup;
    };

    virtual ~DocumentOutput() = default;
    // Where the PDF of a document now beginning goes, on which paper. Raises PrintError
    // when no document can be printed now.
    virtual Target startDocument() = 0;
    // Hands over the complete PDF; raises PrintError when it cannot. Releases the target
    // in either case.
    virtual void deliverDocument() = 0;
    // Releases the target of a document that cannot be completed.
    virtual void discardDocument() noexcept = 0;
    virtual int printerCount() const = 0;
};

class PaintedSurface final : public StatefulSurface {
  public:
    // Measures on `setup` until a document brings its own.
    PaintedSurface(std::unique_ptr<DocumentOutput> output, PageSetup setup);
    ~PaintedSurface() override;
    PaintedSurface(const PaintedSurface&) = delete;
    PaintedSurface& operator=(const PaintedSurface&) = delete;

    void drawLine(float x1, float y1, float x2, float y2) override;
    void printLine(const std::string& text) override;
    float textWidth(const std::string& text) override;
    float lineHeight() override;
    float printableWidth() const override;
    float printableHeight() const override;
    std::int16_t pageNumber() const override { return static_cast<std::int16_t>(page_); }
    void newPage() override;
    void endDocument() override;
    int printerCount() const override { return output_->printerCount(); }

  private:
    // The document begins with its first output.
    QPainter& painter();
    // The font of the next text, resolved for the device it is measured and drawn on.
    QFont currentFont() const;
    const QPaintDevice& device() const;
    double toDevice(float twips) const;
    float toTwips(double deviceUnits) const;
    void closeDocument() noexcept;

    // Outlives the writer that draws into its target.
    std::unique_ptr<DocumentOutput> output_;
    PageSetup setup_;
    std::unique_ptr<QBuffer> measuringOutput_;
    std::unique_ptr<QPdfWriter> measuringDevice_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;

    int page_ = 1;
};

}  // namespace orvanta
