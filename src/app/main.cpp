// Orvanta: the command line first, before there is a display; then the working directory,
// where the main window reads Agencias.mdb; then, unless a program of this user already
// shows that folder, the splash window, whose timer opens the main window. The program ends
// when its last window closes.
#include <unistd.h>
#include <QApplication>
#include <QPointer>
#include <filesystem>
#include <iostream>
#include <memory>

#include "BringForward.h"
#include "FolderInstance.h"
#include "Presen.h"
#include "PrincipalSession.h"
#include "ProgramCommandLine.h"
#include "StartFolder.h"
#include "data/jet/JetEngine.h"
#include "print/qt/PrinterSurface.h"
#include "search/WindowQueryColumns.h"
#include "ui/qt/BusyCursor.h"
#include "ui/qt/DesktopLook.h"

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        // Decodes with the locale's encoding; main turns the folder's name back with toLocal8Bit
        // before using it as a path.
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

int runWindows(int argc, char** argv, orvanta::JetEngineOptions engineOptions) {
    using namespace orvanta::app;
    // Taken before Qt starts: it may use the launcher's token for a window of its own.
    const QByteArray activationToken = qgetenv("XDG_ACTIVATION_TOKEN");
    QApplication application(argc, argv);
    QPointer<QWidget> shown;  // the splash, then the main window
    // Before any window shows and before the directory file is opened.
    FolderInstance instance(folderInstanceName(getuid(), std::filesystem::current_path()),
                            [&](const QByteArray& token) { bringForward(shown.data(), token); });
    if (!instance.claim(activationToken)) {
        return 0;
    }
    orvanta::gui::applyDesktopLook(application);

    engineOptions.longReadListener = std::make_shared<orvanta::gui::BusyCursorWhileReading>();
    orvanta::JetEngine engine(std::move(engineOptions));
    const std::unique_ptr<orvanta::PrintSurface> printer = orvanta::makePrinterSurface();
    std::unique_ptr<PrincipalSession> principal;

    QPointer<Presen> presen = new Presen([&] {
        principal = std::make_unique<PrincipalSession>(engine, *printer);
        shown = &principal->window();
        principal->show();
    });
    shown = presen.data();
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
    orvanta::JetEngineOptions engineOptions =
        orvanta::windowEngineOptions(orvanta::columnsOfWindowQueries());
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
