#include "StartFolder.h"

#include <algorithm>
#include <system_error>

namespace orvanta::app {
namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& folder) {
    return "«" + folder.string() + "»";
}

}  // namespace

std::optional<std::string> enterNamedFolder(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::exists(status)) {
        return "no existe la carpeta " + quoted(folder);
    }
    if (!fs::is_directory(status)) {
        return quoted(folder) + " no es una carpeta";
    }
    fs::current_path(folder, error);
    if (error) {
        return "no se puede entrar en la carpeta " + quoted(folder);
    }
    return std::nullopt;
}

std::vector<std::string> enterDatabaseFolder(const LookupEnvironment& environment) {
    const DatabaseFolderLookup lookup = lookUpDatabaseFolder(environment);
    std::error_code error;
    if (lookup.found) {
        // Only a folder removed since the lookup could refuse; the engine then says the
        // file is missing, which it is.
        fs::current_path(*lookup.found, error);
        return {};
    }
    std::vector<std::string> lookedIn;
    for (const fs::path& folder : lookup.lookedIn) {
        const bool closed =
            std::find(lookup.closed.begin(), lookup.closed.end(), folder) != lookup.closed.end();
        // Not found there may only mean not seen: the user learns which.
        lookedIn.push_back(folder.string() + (closed ? " (sin permiso para entrar)" : ""));
    }
    return lookedIn;
}

}  // namespace orvanta::app
