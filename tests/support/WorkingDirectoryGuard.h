// Makes `directory` the working directory for a test and restores the previous one at scope
// end: the program opens Agencias.mdb by its relative name.
#pragma once

#include <filesystem>

namespace orvanta::testing {

class WorkingDirectoryGuard {
  public:
    explicit WorkingDirectoryGuard(const std::filesystem::path& directory);  // throws
    ~WorkingDirectoryGuard();
    WorkingDirectoryGuard(const WorkingDirectoryGuard&) = delete;
    WorkingDirectoryGuard& operator=(const WorkingDirectoryGuard&) = delete;

  private:
    std::filesystem::path previous_;
};

}  // namespace orvanta::testing
