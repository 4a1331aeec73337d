#include "PrinterSurface.h"

#include <QDir>
#include <QTemporaryFile>

#include "CupsDestination.h"

namespace orvanta {

namespace {

class CupsPrinterOutput : public DocumentOutput {
  public:
    // Whether the printer exists and takes jobs is checked here, at the document's first
    // output, so that a header on no printer fails at once, and again on delivery.
    Target startDocument() override {
        DefaultPrinter printer = usableDefaultPrinter();
        auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                     QStringLiteral("/orvanta-XXXXXX.pdf"));
        if (!file->open()) {
            throw PrintError("No se puede crear el archivo de impresión: " +
                             file->errorString().toStdString());
        }
        printerName_ = printer.name;
        file_ = std::move(file);
        return {file_.get(), printer.setup};
    }

    // The temporary file goes whatever becomes of the job.
    void deliverDocument() override {
        const std::unique_ptr<QTemporaryFile> file = std::move(file_);
        if (!file->flush() || file->error() != QFileDevice::NoError) {
            throw PrintError("No se pudo escribir el archivo de impresión: " +
                             file->errorString().toStdString());
        }
        submitPrintFile(printerName_, file->fileName().toStdString(), "Orvanta");
    }

    void discardDocument() noexcept override { file_.reset(); }

    int printerCount() const override { return installedPrinterCount(); }

  private:
    std::string printerName_;
    std::unique_ptr<QTemporaryFile> file_;
};

}  // namespace

std::unique_ptr<PaintedSurface> makePrinterSurface() {
    return std::make_unique<PaintedSurface>(std::make_unique<CupsPrinterOutput>(), a4PageSetup());
}

}  // namespace orvanta
