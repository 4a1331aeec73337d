// The working directory the program runs in, chosen before the first window: the folder
// named on the command line, or the one the lookup finds Agencias.mdb in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DatabaseFolderLookup.h"

namespace orvanta::app {

// Enters `folder`; when it is missing, not a folder or cannot be entered, the reason, for
// standard error, and the working directory stays as it was.
std::optional<std::string> enterNamedFolder(const std::filesystem::path& folder);

// Enters the first folder that holds Agencias.mdb. When none does, the working directory
// stays and the answer lists every folder looked in, each one the process may not enter
// marked so, for the engine to name when the file is missing; otherwise it is empty.
std::vector<std::string> enterDatabaseFolder(const LookupEnvironment& environment);

}  // namespace orvanta::app
