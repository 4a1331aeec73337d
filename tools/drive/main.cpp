// orvanta-drive [OPTION]... [SCENARIO]: runs the main window's behaviour headless on the
// Agencias.mdb of the working directory, from a scenario read from the file named as the
// argument or from standard input. Exit status 0 at the end of the input, 2 on a line it
// cannot read or a command line it does not take.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>

#include "ScenarioRunner.h"
#include "commandline/ToolCommandLine.h"
#include "data/jet/JetEngine.h"
#include "search/WindowQueryColumns.h"

namespace {

// Also returned when the scenario file cannot be opened.
constexpr int unreadableScenario = 2;

constexpr std::string_view kUsage =
    "Uso: orvanta-drive [OPCIÓN]... [ESCENARIO]\n"
    "Ejecuta sin pantalla el comportamiento de la ventana principal sobre el Agencias.mdb de\n"
    "la carpeta de trabajo, según el escenario del archivo ESCENARIO o de la entrada estándar,\n"
    "y escribe lo que muestra la ventana.\n"
    "\n"
    "      --no-caches  no guarda nada de una consulta para la siguiente: relee el archivo\n"
    "                   y repite cada consulta, para comparar con una ejecución normal\n"
    "  -h, --help       muestra esta ayuda y termina\n"
    "      --version    muestra el nombre y la versión del programa y termina\n"
    "  --               termina las opciones: lo que sigue son argumentos\n"
    "\n"
    "Estado de salida: 0 al final del escenario, 2 en una línea que no entiende o si la orden\n"
    "está mal escrita.\n";

// Compared with the parsed options in main(), so the parser and the lookup share one spelling.
constexpr const char* kNoCaches = "--no-caches";

// One engine and one window serve the whole scenario, so each command acts on the state the
// earlier ones left. The engine is declared before the runner that refers to it and so outlives
// it.
int runScenario(std::istream& scenario, orvanta::Caching caching) {
    orvanta::JetEngineOptions options =
        orvanta::windowEngineOptions(orvanta::columnsOfWindowQueries());
    // The engine and the window keep separate caches; both get the same setting, or --no-caches
    // would turn off only half of them.
    options.caching = caching;
    orvanta::JetEngine engine(options);
    orvanta::drive::ScenarioRunner runner(engine, std::cout, caching);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error message is the line's
    // place in the input.
    for (long number = 1; std::getline(scenario, line); ++number) {
        try {
            runner.run(orvanta::drive::parseScenarioLine(line));
        } catch (const orvanta::drive::ScenarioError& error) {
            // The first bad line ends the run, and dumps asked for before it have already been
            // written. Other exceptions are not caught here.
            std::cerr << "orvanta-drive: line " << number << ": " << error.what() << ": " << line
                      << '\n';
            return unreadableScenario;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    orvanta::tools::ToolCommandLine commandLine =
        orvanta::tools::parseToolCommandLine(argc, argv, {kNoCaches});
    // Only a request to run is turned into misuse, so a request for help, for example, keeps its
    // own answer even with two file names.
    if (commandLine.request == orvanta::tools::ToolCommandLine::Request::run &&
        commandLine.positionals.size() > 1) {
        commandLine.request = orvanta::tools::ToolCommandLine::Request::misuse;
        commandLine.misuse = "sobran argumentos: un solo ESCENARIO a lo sumo";
    }
    // A status here means the command line has been fully answered, and no engine is created.
    // Without one, the run goes ahead.
    if (const auto status = orvanta::tools::answerWithoutRunning(
            commandLine, {"orvanta-drive", kUsage}, std::cout, std::cerr)) {
        return *status;
    }
    const orvanta::Caching caching =
        std::find(commandLine.options.begin(), commandLine.options.end(), kNoCaches) ==
                commandLine.options.end()
            ? orvanta::Caching::On
            : orvanta::Caching::Off;
    if (commandLine.positionals.empty()) {
        return runScenario(std::cin, caching);
    }
    const std::string& scenario = commandLine.positionals.front();
    // Binary mode leaves CR LF line ends as they are on every platform; parseScenarioLine drops
    // the carriage return that getline leaves.
    std::ifstream file(scenario, std::ios::binary);
    if (!file) {
        std::cerr << "orvanta-drive: cannot read " << scenario << '\n';
        return unreadableScenario;
    }
    return runScenario(file, caching);
}
