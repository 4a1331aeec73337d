// orvanta-drive: runs the main window's behaviour headless on the Agencias.mdb of the
// working directory, from a scenario read from the file named as the argument or from
// standard input. Exit status 0 at the end of the input, 2 on a line it cannot read.
#include <fstream>
#include <iostream>
#include <string>

#include "JetEngine.h"
#include "ScenarioRunner.h"

namespace {

constexpr int unreadableScenario = 2;

int runScenario(std::istream& scenario) {
    orvanta::JetEngine engine(orvanta::windowEngineOptions());
    orvanta::drive::ScenarioRunner runner(engine, std::cout);
    std::string line;
    for (long number = 1; std::getline(scenario, line); ++number) {
        try {
            runner.run(orvanta::drive::parseScenarioLine(line));
        } catch (const orvanta::drive::ScenarioError& error) {
            std::cerr << "orvanta-drive: line " << number << ": " << error.what() << ": " << line
                      << '\n';
            return unreadableScenario;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: orvanta-drive [SCENARIO]\n";
        return unreadableScenario;
    }
    if (argc == 1) {
        return runScenario(std::cin);
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::cerr << "orvanta-drive: cannot read " << argv[1] << '\n';
        return unreadableScenario;
    }
    return runScenario(file);
}
