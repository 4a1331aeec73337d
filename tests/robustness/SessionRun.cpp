/*
 * Replays the scenario file line by line on an in-process window with a fresh engine, then reads
 * the outcome from the message boxes and the list that the runner still holds. The working
 * directory is switched first, because the session works on the database found there, and stays
 * switched until the function returns.
 */
#include "SessionRun.h"

#include <fstream>
#include <sstream>

#include "data/jet/JetEngine.h"
#include "drive/ScenarioRunner.h"
#include "support/WorkingDirectoryGuard.h"

namespace orvanta::testing {

std::filesystem::path fullSessionScenario() {
    return std::filesystem::path(ORVANTA_ROBUSTNESS_DIR) / "full-session.scenario";
}

SessionOutcome runFullSession(const std::filesystem::path& directory) {
    WorkingDirectoryGuard inDirectory(directory);
    JetEngine engine;
    std::ostringstream dumps;
    drive::ScenarioRunner runner(engine, dumps);
    std::ifstream scenario(fullSessionScenario());
    for (std::string line; std::getline(scenario, line);) {
        const drive::ScenarioCommand command = drive::parseScenarioLine(line);
        // A dump hands the boxes shown so far to its output; here they are read at the end.
        if (command.kind != drive::ScenarioCommand::Kind::Dump) {
            runner.run(command);
        }
    }
    SessionOutcome outcome;
    for (const RecordedMessage& message : runner.boxes().messages()) {
        if (message.title == "Orvanta") {
            outcome.errors.push_back(message.text);
        }
        // The flag latches: one matching box at any point is enough, whatever boxes follow.
        outcome.listPrinted = outcome.listPrinted || message.text == "Lista Impresa";
    }
    outcome.listedAgencies = runner.window().controls().List1.listCount();
    return outcome;
}

}  // namespace orvanta::testing
