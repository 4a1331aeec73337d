// The program's command line, read before there is a display so that --help and --version
// answer anywhere:
//   orvanta [OPTION]... [FOLDER]
// Qt's own options (-platform, -style, …) are accepted here and left for the application.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <ostream>

namespace orvanta::app {

struct ProgramCommandLine {
    enum class Request { run, help, version, misuse };
    Request request = Request::run;
    std::optional<QString> folder;  // the FOLDER to start in, when one was named
    QString misuse;                 // for misuse: what was wrong
};

// `arguments` as the process got them, the program's name first.
ProgramCommandLine parseProgramCommandLine(const QStringList& arguments);

// The usage on `out` (exit 0), the name and version on `out` (exit 0), a misuse on `err`
// (exit 2); nothing for a request to run.
std::optional<int> answerWithoutRunning(const ProgramCommandLine& commandLine, std::ostream& out,
                                        std::ostream& err);

// The status of a program called the wrong way.
constexpr int kMisuseStatus = 2;

}  // namespace orvanta::app
