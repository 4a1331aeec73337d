// The files written by another Jet tool, found through ORVANTA_SHARED_FIXTURES. Tests that
// read them skip when this returns nothing, so the suite still runs from a lone clone:
//     auto dir = sharedFixturesDirectory();
//     if (!dir) GTEST_SKIP() << "no shared fixtures";
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace orvanta::testing {

// The directory named by ORVANTA_SHARED_FIXTURES, if set and present.
std::optional<std::filesystem::path> sharedFixturesDirectory();

// A file in that directory, if the directory and the file are present.
std::optional<std::filesystem::path> sharedFixture(std::string_view fileName);

}  // namespace orvanta::testing
