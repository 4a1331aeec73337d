// A fresh directory under $TMPDIR (or /tmp) for one test, removed with everything in it when
// the object goes.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "DirectoryFixture.h"
#include "jetwriter/JetWriter.h"

namespace orvanta::testing {

class TempDirectory {
  public:
    TempDirectory();  // throws std::runtime_error when no directory can be made
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(std::string_view name) const { return path_ / name; }

    // Writes Agencias.mdb here and returns its path.
    std::filesystem::path writeDirectory(const std::vector<AgencyRow>& agencies,
                                         const std::vector<BrandRow>& brands = {}) const;
    // Writes any tables as the database `fileName` here and returns its path.
    std::filesystem::path writeDatabase(std::string_view fileName,
                                        const std::vector<jet::WriterTable>& tables) const;
    // Writes raw bytes, e.g. a file that is not a database, and returns its path.
    std::filesystem::path writeFile(std::string_view fileName, std::string_view contents) const;

  private:
    std::filesystem::path path_;
};

}  // namespace orvanta::testing
