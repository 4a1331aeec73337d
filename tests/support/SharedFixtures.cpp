/*
 * Finds optional test files through environment variables and tells whether their absence should
 * count as a failure. An unset variable, an empty one and a path that isn't there all give the
 * same empty result.
 */
#include "SharedFixtures.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace orvanta::testing {

std::optional<std::filesystem::path> sharedFixturesDirectory() {
    const char* configured = std::getenv("ORVANTA_SHARED_FIXTURES");
    if (configured == nullptr || *configured == '\0') {
        return std::nullopt;
    }
    // With an error code, a path that can't be examined reads as absent and doesn't throw.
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

bool sharedFixturesRequired() {
    const char* required = std::getenv("ORVANTA_REQUIRE_SHARED_FIXTURES");
    if (required == nullptr) {
        return false;
    }
    // The values CMake and the scripts take as on.
    static constexpr std::array<std::string_view, 7> on{"1",    "ON",  "on", "TRUE",
                                                        "true", "YES", "yes"};
    // Compares whole texts and their case: "yes" is on, while "Yes" and an empty value are off.
    return std::find(on.begin(), on.end(), std::string_view(required)) != on.end();
}

}  // namespace orvanta::testing
