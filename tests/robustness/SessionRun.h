// One whole session of the main window, headless, on the Agencias.mdb of a directory: the
// scenario in full-session.scenario, and what the user was shown.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvanta::testing {

struct SessionOutcome {
    std::vector<std::string> errors;  // the texts of the "Orvanta" boxes: engine failures
    int listedAgencies = 0;           // List1's items at the end
    bool listPrinted = false;         // "Lista Impresa" was shown
};

std::filesystem::path fullSessionScenario();

// Runs the scenario in this process with a JetEngine of its own.
SessionOutcome runFullSession(const std::filesystem::path& directory);

}  // namespace orvanta::testing
