/*
 * Sorts the arguments into a request to run, to show help or the version, or to report misuse, and
 * answers each one but the first with a text and an exit status. Parsing prints nothing and ends
 * nothing: a mistake travels as a request with its message, which answerWithoutRunning() writes
 * out. Qt's own options are declared here only so that they are accepted and told apart from the
 * folder; their values are not read.
 */
#include "ProgramCommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

namespace orvanta::app {
namespace {

// The folder order and the exit statuses told here are decided in code, so a change to either has
// to be made in this text too.
const char* const kUsage =
    "Uso: orvanta [OPCIÓN]... [CARPETA]\n"
    "Guía de las agencias de viajes de la Comunidad de Valdoria.\n"
    "\n"
    "Lee el archivo Agencias.mdb de CARPETA. Sin CARPETA, de la carpeta de trabajo si está\n"
    "allí; si no, de la primera que lo tenga entre $XDG_DATA_HOME/orvanta (por omisión\n"
    "~/.local/share/orvanta) y cada carpeta de $XDG_DATA_DIRS (por omisión\n"
    "/usr/local/share:/usr/share) seguida de /orvanta, como /usr/share/orvanta.\n"
    "El archivo se abre en exclusiva: mientras el programa lo usa, nadie más puede abrirlo.\n"
    "\n"
    "  -h, --help     muestra esta ayuda y termina\n"
    "  -v, --version  muestra el nombre y la versión del programa y termina\n"
    "  --             termina las opciones: lo que sigue es la CARPETA\n"
    "\n"
    "Acepta además las opciones comunes de las aplicaciones Qt, como -platform o -style.\n"
    "\n"
    "Estado de salida: 0 al cerrar el programa, 2 si la orden está mal escrita o la CARPETA\n"
    "no existe o no es una carpeta.\n";

// Qt's own options, taken by QApplication from the same arguments; those that take a value
// are listed as such so that their value is not mistaken for the FOLDER.
const char* const kQtOptionsWithValue[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "name",          "style",
    "stylesheet",      "qmljsdebugger",      "dialogs",       "fontengine"};
// These stand alone: in "-reverse /datos" the second argument is the folder, which would be
// swallowed as a value if the flag were in the list above.
const char* const kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void addQtOptions(QCommandLineParser& parser) {
    for (const char* name : kQtOptionsWithValue) {
        // The value name, not being empty, is what makes the parser take a value: "-style fusion
        // /datos" leaves only /datos as the folder.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("valor"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

ProgramCommandLine misuse(const QString& what) {
    ProgramCommandLine line;
    line.request = ProgramCommandLine::Request::misuse;
    line.misuse = what;
    return line;
}

// The option as it was typed, one dash or two, without its value.
QString typedOption(const QStringList& arguments, const QString& name) {
    // The program's name is skipped. For the name "foo", "--foo=3" is cut to "--foo" and returned
    // so, while "-foo" comes back with its one dash.
    for (const QString& argument : arguments.mid(1)) {
        QString option = argument.section(QLatin1Char('='), 0, 0);
        if (option.startsWith(QLatin1Char('-')) &&
            option.mid(option.startsWith(QStringLiteral("--")) ? 2 : 1) == name) {
            return option;
        }
    }
    return QStringLiteral("--") + name;
}

// Qt words its parse errors in English without a translation loaded, and there is no
// application yet to load one: the two it can give here, in Spanish.
QString parseFailure(const QCommandLineParser& parser, const QStringList& arguments) {
    // Looked at before the error text, because the parser gives these names as data; only the
    // first is reported.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        return QStringLiteral("opción desconocida «%1»")
            .arg(typedOption(arguments, unknown.front()));
    }
    // Both patterns follow Qt's English wording to the letter. Should it differ, nothing matches
    // and the parser's own text is returned at the end.
    static const QRegularExpression missingValue(QStringLiteral("^Missing value after '(.*)'\\.$"));
    static const QRegularExpression unexpectedValue(
        QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    if (const auto match = missingValue.match(parser.errorText()); match.hasMatch()) {
        return QStringLiteral("falta el valor de la opción «%1»").arg(match.captured(1));
    }
    if (const auto match = unexpectedValue.match(parser.errorText()); match.hasMatch()) {
        return QStringLiteral("la opción «%1» no lleva valor").arg(match.captured(1));
    }
    return parser.errorText();
}

}  // namespace

ProgramCommandLine parseProgramCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are written with one dash (-platform); so are ours in that form.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The first argument that is not an option ends the options: "/datos --help" leaves two
    // positional arguments and is refused below as one too many.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    addQtOptions(parser);
    // parse() only reports, where process() would print and exit by itself. Errors come first:
    // "--help --foo" is misuse, not a request for help.
    if (!parser.parse(arguments)) {
        return misuse(parseFailure(parser, arguments));
    }
    ProgramCommandLine line;
    if (parser.isSet(help) || parser.isSet(version)) {
        // Help wins when both are given, and either one wins over the folders, which are then not
        // even counted.
        line.request = parser.isSet(help) ? ProgramCommandLine::Request::help
                                          : ProgramCommandLine::Request::version;
        return line;
    }
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1) {
        return misuse(QStringLiteral("sobran argumentos: una sola CARPETA a lo sumo"));
    }
    if (!folders.isEmpty()) {
        // Taken as typed: whether the folder exists is not checked here.
        line.folder = folders.front();
    }
    return line;
}

// An empty result tells the caller to go on and start the program; a number is the status to exit
// with.
std::optional<int> answerWithoutRunning(const ProgramCommandLine& commandLine, std::ostream& out,
                                        std::ostream& err) {
    switch (commandLine.request) {
        case ProgramCommandLine::Request::run:
            return std::nullopt;
        case ProgramCommandLine::Request::help:
            out << kUsage;
            // Flushed here so that a failed write, as on a full disk, gives status 1 instead of
            // passing for success.
            return out.flush() ? 0 : 1;
        case ProgramCommandLine::Request::version:
            out << "orvanta " << ORVANTA_VERSION << '\n';
            return out.flush() ? 0 : 1;
        case ProgramCommandLine::Request::misuse:
            break;
    }
    err << "orvanta: " << commandLine.misuse.toStdString() << "\nPruebe «orvanta --help».\n";
    return kMisuseStatus;
}

}  // namespace orvanta::app
