#include "SharedFixtures.h"

#include <cstdlib>

namespace orvanta::testing {

std::optional<std::filesystem::path> sharedFixturesDirectory() {
    const char* configured = std::getenv("ORVANTA_SHARED_FIXTURES");
    if (configured == nullptr || *configured == '\0') {
        return std::nullopt;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(configured, error)) {
        return std::nullopt;
    }
    return std::filesystem::path(configured);
}

std::optional<std::filesystem::path> sharedFixture(std::string_view fileName) {
    const auto directory = sharedFixturesDirectory();
    if (!directory) {
        return std::nullopt;
    }
    std::filesystem::path file = *directory / fileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return file;
}

}  // namespace orvanta::testing
