/*
 * Notes the process-wide working directory before changing it, and ignores a failure to return,
 * since destructors must not throw.
 */
#include "WorkingDirectoryGuard.h"

namespace orvanta::testing {

WorkingDirectoryGuard::WorkingDirectoryGuard(const std::filesystem::path& directory)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
}

WorkingDirectoryGuard::~WorkingDirectoryGuard() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

}  // namespace orvanta::testing
