// Reading a database file without changing it in any way: opened read-only, its access
// time untouched where the system allows, its first bytes checked before any decoder
// reads it.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "UniqueFd.h"
#include "data/EngineError.h"

namespace orvanta::jet {

// The file is not there: an EngineError of its own, so that a caller that looked for it
// in several folders can name them all.
class FileMissing : public EngineError {
  public:
    using EngineError::EngineError;
};

// The file opened read-only, its access time untouched where the system allows; invalid,
// with errno saying why, when it cannot be opened.
UniqueFd openReadOnly(const std::string& fileName);

// Throws EngineError saying why the file cannot be opened: missing (FileMissing), a
// folder, not a regular file, no permission.
UniqueFd openDatabaseFile(const std::string& fileName);

struct stat fileStatus(int fd, const std::string& fileName);

// Throws EngineError saying what the file `fd` is, which `status` describes, unless its
// first bytes look like a Jet file.
void requireJetHeader(int fd, const struct stat& status, const std::string& fileName);

}  // namespace orvanta::jet
