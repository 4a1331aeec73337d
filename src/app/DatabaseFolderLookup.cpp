/*
 * Turns a snapshot of the environment into an ordered list of absolute folders, then probes them
 * one by one until one holds the database file. The process's variables are read in
 * ofThisProcess() alone, so the rest can be run on made-up values. A folder that cannot be
 * examined does not end the search: it is noted and the next one is tried.
 */
#include "DatabaseFolderLookup.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace orvanta::app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDefaultDataFolders = "/usr/local/share:/usr/share";

// Unset and empty both come out as an empty string, and the fallbacks below treat them alike.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

void addCandidate(std::vector<fs::path>& candidates, const fs::path& folder) {
    if (!folder.is_absolute()) {
        return;
    }
    // Normalised so that /usr/share/../share/orvanta and /usr/share/orvanta count as one; the
    // first keeps its place. Symbolic links are not resolved.
    const fs::path normal = folder.lexically_normal();
    if (std::find(candidates.begin(), candidates.end(), normal) == candidates.end()) {
        candidates.push_back(normal);
    }
}

fs::path userDataFolder(const LookupEnvironment& environment) {
    // A relative $XDG_DATA_HOME is treated as if it were unset.
    if (fs::path(environment.dataHome).is_absolute()) {
        return environment.dataHome;
    }
    // Without an absolute home there is no user data folder: the relative path is dropped.
    return fs::path(environment.home) / ".local/share";
}

// "/a::/b" gives /a/orvanta and /b/orvanta: the empty entry between the colons becomes the
// relative "orvanta", which addCandidate() drops.
void addDataFolders(std::vector<fs::path>& candidates, std::string_view list) {
    if (list.empty()) {
        list = kDefaultDataFolders;
    }
    while (true) {
        const std::size_t colon = list.find(':');
        addCandidate(candidates, fs::path(list.substr(0, colon)) / "orvanta");
        // The last entry has to leave here: npos + 1 wraps to 0, so nothing would be removed and
        // the loop would not end.
        if (colon == std::string_view::npos) {
            return;
        }
        list.remove_prefix(colon + 1);
    }
}

enum class FileCheck { absent, present, cannotLook };

FileCheck checkDatabaseFile(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder / kDatabaseFileName, error);
    if (fs::exists(status)) {
        return FileCheck::present;
    }
    // A missing file or folder is "not found"; any other failure, such as no permission to
    // search the folder, leaves it unknown.
    return status.type() == fs::file_type::not_found ? FileCheck::absent : FileCheck::cannotLook;
}

}  // namespace

LookupEnvironment LookupEnvironment::ofThisProcess() {
    std::error_code error;
    // When the working directory cannot be read the path is empty, and is later dropped as not
    // absolute.
    return {fs::current_path(error), variable("HOME"), variable("XDG_DATA_HOME"),
            variable("XDG_DATA_DIRS")};
}

std::vector<fs::path> databaseFolderCandidates(const LookupEnvironment& environment) {
    std::vector<fs::path> candidates;
    addCandidate(candidates, environment.workingDirectory);
    addCandidate(candidates, userDataFolder(environment) / "orvanta");
    addDataFolders(candidates, environment.dataFolders);
    return candidates;
}

DatabaseFolderLookup lookUpDatabaseFolder(const LookupEnvironment& environment) {
    DatabaseFolderLookup lookup;
    lookup.lookedIn = databaseFolderCandidates(environment);
    for (const fs::path& folder : lookup.lookedIn) {
        const FileCheck check = checkDatabaseFile(folder);
        if (check == FileCheck::present) {
            lookup.found = folder;
            // Later candidates are not probed, so closed names only folders that come ahead of the
            // found one.
            break;
        }
        if (check == FileCheck::cannotLook) {
            lookup.closed.push_back(folder);
        }
    }
    return lookup;
}

}  // namespace orvanta::app
