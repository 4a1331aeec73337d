/*
 * Creates a uniquely named directory and writes databases or raw files into it by name. The
 * directory rows become two tables that go through the same path as any other database.
 */
#include "TempDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace orvanta::testing {

namespace {

std::filesystem::path temporaryRoot() {
    const char* root = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; taken as a path, it would put the directory under the
    // working directory.
    return root != nullptr && *root != '\0' ? std::filesystem::path(root) : "/tmp";
}

}  // namespace

TempDirectory::TempDirectory() {
    std::string pattern = (temporaryRoot() / "orvanta-test-XXXXXX").string();
    // mkdtemp() replaces the six X in place, so afterwards the string holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory from " + pattern + ": " +
                                 std::strerror(errno));
    }
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDirectory::writeDirectory(const std::vector<AgencyRow>& agencies,
                                                    const std::vector<BrandRow>& brands) const {
    return writeDatabase("Agencias.mdb", {agenciasTable(agencies), marcasTable(brands)});
}

std::filesystem::path TempDirectory::writeDatabase(
    std::string_view fileName, const std::vector<jet::WriterTable>& tables) const {
    std::filesystem::path target = file(fileName);
    jet::writeJet4File(target.string(), tables);
    return target;
}

std::filesystem::path TempDirectory::writeFile(std::string_view fileName,
                                               std::string_view contents) const {
    std::filesystem::path target = file(fileName);
    std::ofstream out(target, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // The flush brings out write errors that the stream's destructor would swallow. A file that
    // could not be opened ends here too, because the stream has already failed.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + target.string());
    }
    return target;
}

}  // namespace orvanta::testing
