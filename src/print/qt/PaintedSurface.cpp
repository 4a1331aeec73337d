/*
 * Paints texts and rules given in twips onto a PDF through Qt, one document at a time. The first
 * output opens the document: painter() asks the output for a target, adopts its paper and
 * resolution, and starts a writer and a painter on it. endDocument() closes both and then delivers
 * the PDF or discards it. Texts are measured on the open writer, or between documents on a spare
 * one kept on the same setup, so measuring alone starts no document.
 */
#include "PaintedSurface.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPen>

namespace orvanta {

namespace {

constexpr double twipsPerInch = 1440;
constexpr double twipsPerMillimetre = twipsPerInch / 25.4;

// The writer does not own `output`, which must outlive it.
std::unique_ptr<QPdfWriter> pdfWriterOn(QIODevice& output, const PageSetup& setup) {
    auto writer = std::make_unique<QPdfWriter>(&output);
    writer->setResolution(setup.dotsPerInch);
    writer->setPageLayout(setup.layout);
    writer->setCreator(QStringLiteral("Orvanta"));
    writer->setTitle(QStringLiteral("Orvanta"));
    return writer;
}

}  // namespace

PageSetup a4PageSetup() {
    return {QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                        QPageLayout::Millimeter),
            300};
}

PaintedSurface::PaintedSurface(std::unique_ptr<DocumentOutput> output, PageSetup setup)
    : output_(std::move(output)),
      setup_(std::move(setup)),
      measuringOutput_(std::make_unique<QBuffer>()) {
    measuringDevice_ = pdfWriterOn(*measuringOutput_, setup_);
}

// A painter still present means the document was never ended, so its partial PDF is discarded, not
// delivered.
PaintedSurface::~PaintedSurface() {
    if (painter_) {
        closeDocument();
        output_->discardDocument();
    }
}

void PaintedSurface::drawLine(float x1, float y1, float x2, float y2) {
    QPainter& page = painter();
    QPen pen(Qt::black);
    // The width is already in device pixels, so it skips the twips conversion.
    pen.setWidth(drawWidth());
    page.setPen(pen);
    page.drawLine(QPointF(toDevice(x1 - scaleLeft()), toDevice(y1 - scaleTop())),
                  QPointF(toDevice(x2 - scaleLeft()), toDevice(y2 - scaleTop())));
}

// Qt places a text by its baseline; the surface places it by its top edge.
void PaintedSurface::printLine(const std::string& text) {
    // Comes before any measuring, since opening the document may change the resolution. An empty
    // text therefore still opens one, and moves down a line.
    QPainter& page = painter();
    const QFont font = currentFont();
    const QFontMetricsF metrics(font, &device());
    if (!text.empty()) {
        page.setFont(font);
        page.setPen(Qt::black);
        page.drawText(QPointF(toDevice(currentX() - scaleLeft()),
                              toDevice(currentY() - scaleTop()) + metrics.ascent()),
                      QString::fromStdString(text));
    }
    setCurrentX(0);
    setCurrentY(currentY() + toTwips(metrics.lineSpacing()));
}

float PaintedSurface::lineHeight() {
    return toTwips(QFontMetricsF(currentFont(), &device()).lineSpacing());
}

// The paper of the document being drawn, or of the next one as far as it is known.
float PaintedSurface::printableWidth() const {
    // A4 without margins is 210 mm wide: 210 * 1440 / 25.4 gives about 11905.5 twips.
    return static_cast<float>(setup_.layout.paintRect(QPageLayout::Millimeter).width() *
                              twipsPerMillimetre);
}

float PaintedSurface::printableHeight() const {
    return static_cast<float>(setup_.layout.paintRect(QPageLayout::Millimeter).height() *
                              twipsPerMillimetre);
}

float PaintedSurface::textWidth(const std::string& text) {
    const QFontMetricsF metrics(currentFont(), &device());
    return toTwips(metrics.horizontalAdvance(QString::fromStdString(text)));
}

void PaintedSurface::newPage() {
    // Opens the document when none is open, so that writer_ exists below; the first page then
    // stays blank.
    painter();
    if (!writer_->newPage()) {
        throw PrintError("No se puede empezar una página nueva.");
    }
    ++page_;
    setCurrentX(0);
    setCurrentY(0);
}

void PaintedSurface::endDocument() {
    // Reset before anything can throw, so the next document starts at the top of page 1 even when
    // this one fails.
    setCurrentX(0);
    setCurrentY(0);
    page_ = 1;
    if (!painter_) {
        return;
    }
    // The result is kept because closeDocument() drops the painter; both painter and writer are
    // gone before the output takes the PDF.
    const bool drawn = painter_->end();
    closeDocument();
    if (!drawn) {
        output_->discardDocument();
        throw PrintError("No se pudo terminar el documento.");
    }
    output_->deliverDocument();
}

QPainter& PaintedSurface::painter() {
    if (painter_) {
        return *painter_;
    }
    // If this throws, no member has changed yet, and the next output tries again.
    const DocumentOutput::Target target = output_->startDocument();
    if (target.setup.dotsPerInch != setup_.dotsPerInch || !(target.setup.layout == setup_.layout)) {
        setup_ = target.setup;
        measuringDevice_ = pdfWriterOn(*measuringOutput_, setup_);
    }
    writer_ = pdfWriterOn(*target.device, setup_);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        closeDocument();
        output_->discardDocument();
        throw PrintError("No se puede dibujar en la impresora.");
    }
    return *painter_;
}

QFont PaintedSurface::currentFont() const {
    QFont font(QString::fromStdString(fontName()));
    // Fractional sizes stay as they are: 8.25 points is not 8.
    font.setPointSizeF(fontSize() > 0 ? fontSize() : 1);
    font.setBold(fontBold());
    font.setItalic(fontItalic());
    return QFont(font, &device());
}

const QPaintDevice& PaintedSurface::device() const {
    return writer_ ? static_cast<const QPaintDevice&>(*writer_) : *measuringDevice_;
}

double PaintedSurface::toDevice(float twips) const {
    // At 300 dots per inch, 567 twips become 118.125 dots.
    return twips * static_cast<float>(setup_.dotsPerInch) / twipsPerInch;
}

float PaintedSurface::toTwips(double deviceUnits) const {
    return static_cast<float>(deviceUnits * twipsPerInch / setup_.dotsPerInch);
}

void PaintedSurface::closeDocument() noexcept {
    // The painter goes before the writer it draws on. It may be inactive already, after a failed
    // begin or the end() in endDocument(). Releasing the target is left to the caller.
    if (painter_ && painter_->isActive()) {
        painter_->end();
    }
    painter_.reset();
    writer_.reset();
}

}  // namespace orvanta
