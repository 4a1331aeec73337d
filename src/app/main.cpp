// Orvanta: the command line first, before there is a display; then the working directory,
// where the main window reads Agencias.mdb; then the splash window, whose timer opens the
// main window. The program ends when its last window closes.
#include <QApplication>
#include <QPointer>
#include <iostream>
#include <memory>

#include "Presen.h"
#include "PrincipalSession.h"
#include "ProgramCommandLine.h"
#include "StartFolder.h"
#include "data/jet/JetEngine.h"
#include "print/qt/PrinterSurface.h"
#include "ui/qt/BusyCursor.h"
#include "ui/qt/DesktopLook.h"

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

int runWindows(int argc, char** argv, orvanta::JetEngineOptions engineOptions) {
    QApplication application(argc, argv);
    orvanta::gui::applyDesktopLook(application);

    engineOptions.longReadListener = std::make_shared<orvanta::gui::BusyCursorWhileReading>();
    orvanta::JetEngine engine(std::move(engineOptions));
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

}  // namespace

int main(int argc, char** argv) {
    using namespace orvanta::app;
    const ProgramCommandLine commandLine = parseProgramCommandLine(argumentsOf(argc, argv));
    if (const auto status = answerWithoutRunning(commandLine, std::cout, std::cerr)) {
        return *status;
    }
    orvanta::JetEngineOptions engineOptions = orvanta::windowEngineOptions();
    if (commandLine.folder) {
        if (const auto failure =
                enterNamedFolder(commandLine.folder->toLocal8Bit().toStdString())) {
            std::cerr << "orvanta: " << *failure << '\n';
            return kMisuseStatus;
        }
    } else {
        engineOptions.missingFileFolders = enterDatabaseFolder(LookupEnvironment::ofThisProcess());
    }
    return runWindows(argc, argv, std::move(engineOptions));
}
