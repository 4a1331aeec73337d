// Reading a database file without changing it in any way: opened read-only, its access
// time untouched where the system allows, its contents read in one pass so that libmdb
// works on a private copy that cannot change under it.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "UniqueFd.h"

namespace orvanta::jet {

// Throws EngineError saying why the file cannot be opened: missing, a folder, not a
// regular file, no permission.
UniqueFd openDatabaseFile(const std::string& fileName);

struct stat fileStatus(int fd, const std::string& fileName);

// The contents of `fd`, which `status` describes, after its first bytes look like a Jet
// file (otherwise EngineError says what it is instead); nothing when the file changed
// while it was read.
std::optional<std::vector<std::byte>> readDatabaseImage(int fd, const struct stat& status,
                                                        const std::string& fileName);

}  // namespace orvanta::jet
