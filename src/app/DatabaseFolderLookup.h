// Where the program finds Agencias.mdb. It opens the file by its relative name from the
// working directory, so start-up chooses that directory: the one it was started in when the
// file is there, else the first of the desktop's data folders (XDG base directories) that
// holds it, e.g. /usr/share/orvanta where a distributor's package puts the official file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvanta::app {

inline constexpr const char* kDatabaseFileName = "Agencias.mdb";

// What the lookup reads from the process, given by tests as they please.
struct LookupEnvironment {
    std::filesystem::path workingDirectory;
    std::string home;         // $HOME
    std::string dataHome;     // $XDG_DATA_HOME
    std::string dataFolders;  // $XDG_DATA_DIRS

    static LookupEnvironment ofThisProcess();
};

// The folders looked in, in order, each once: the working directory, $XDG_DATA_HOME/orvanta
// (unset or empty: ~/.local/share/orvanta), then every entry of $XDG_DATA_DIRS (unset or
// empty: /usr/local/share:/usr/share) followed by /orvanta. Relative entries are ignored,
// as the XDG base directories have it.
std::vector<std::filesystem::path> databaseFolderCandidates(const LookupEnvironment& environment);

struct DatabaseFolderLookup {
    std::optional<std::filesystem::path> found;   // the first folder that holds the file
    std::vector<std::filesystem::path> lookedIn;  // every candidate, in order
    // Candidates the process may not look into: the file may be there, unseen.
    std::vector<std::filesystem::path> closed;
};

DatabaseFolderLookup lookUpDatabaseFolder(const LookupEnvironment& environment);

}  // namespace orvanta::app
