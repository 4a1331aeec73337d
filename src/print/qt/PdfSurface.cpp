/*
 * Supplies a PaintedSurface with a file as its output: the file is truncated when a document
 * starts, flushed and closed on delivery, and removed on discard.
 */
#include "PdfSurface.h"

#include <QFile>

namespace orvanta {

namespace {

class PdfFileOutput : public DocumentOutput {
  public:
    PdfFileOutput(const QString& path, PageSetup setup) : file_(path), setup_(std::move(setup)) {}

    Target startDocument() override {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw PrintError("No se puede escribir " + file_.fileName().toStdString() + ": " +
                             file_.errorString().toStdString());
        }
        return {&file_, setup_};
    }

    void deliverDocument() override {
        // The outcome is taken before close(), which can clear the file's error state.
        const bool written = file_.flush() && file_.error() == QFileDevice::NoError;
        file_.close();
        if (!written) {
            throw PrintError("No se pudo escribir " + file_.fileName().toStdString() + ".");
        }
    }

    void discardDocument() noexcept override {
        file_.close();
        file_.remove();
    }

    int printerCount() const override { return 1; }

  private:
    QFile file_;
    PageSetup setup_;
};

}  // namespace

std::unique_ptr<PaintedSurface> makePdfSurface(const QString& path, PageSetup setup) {
    // Copied here because the next line moves it. Output and surface hold equal setups, so
    // starting a document leaves the measuring writer as it is.
    auto output = std::make_unique<PdfFileOutput>(path, setup);
    return std::make_unique<PaintedSurface>(std::move(output), std::move(setup));
}

}  // namespace orvanta
