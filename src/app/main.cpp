// Orvanta: the splash window first; its timer opens the main window, which reads
// Agencias.mdb from the working directory. The program ends when its last window closes.
#include <QApplication>
#include <QPointer>
#include <memory>

#include "DesktopLook.h"
#include "JetEngine.h"
#include "Presen.h"
#include "PrincipalSession.h"
#include "PrinterSurface.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    orvanta::gui::applyDesktopLook(application);

    orvanta::JetEngine engine(orvanta::windowEngineOptions());
    const std::unique_ptr<orvanta::PrintSurface> printer = orvanta::makePrinterSurface();
    std::unique_ptr<orvanta::app::PrincipalSession> principal;

    QPointer<orvanta::app::Presen> presen = new orvanta::app::Presen([&] {
        principal = std::make_unique<orvanta::app::PrincipalSession>(engine, *printer);
        principal->show();
    });
    presen->show();
    const int status = QApplication::exec();
    delete presen.data();
    return status;
}
