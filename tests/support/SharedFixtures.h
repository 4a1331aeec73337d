// The files written by another Jet tool, found through ORVANTA_SHARED_FIXTURES. A test that
// reads them stops through ORVANTA_SHARED_FIXTURE_MISSING when this returns nothing:
//     auto dir = sharedFixturesDirectory();
//     if (!dir) ORVANTA_SHARED_FIXTURE_MISSING();
// A lone clone still runs the suite (the test skips); where ORVANTA_REQUIRE_SHARED_FIXTURES
// is set, as in CI, the test fails, so that a green run there has read every fixture.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace orvanta::testing {

// The directory named by ORVANTA_SHARED_FIXTURES, if set and present.
std::optional<std::filesystem::path> sharedFixturesDirectory();

// A file in that directory, if the directory and the file are present.
std::optional<std::filesystem::path> sharedFixture(std::string_view fileName);

// Whether ORVANTA_REQUIRE_SHARED_FIXTURES is on (1, ON, TRUE or YES).
bool sharedFixturesRequired();

}  // namespace orvanta::testing

// A macro because GoogleTest's skip and failure return from the test's own function. Only
// for functions returning void (a test body, SetUp), as GTEST_SKIP itself.
#define ORVANTA_SHARED_FIXTURE_MISSING()                                                          \
    do {                                                                                          \
        if (::orvanta::testing::sharedFixturesRequired()) {                                       \
            GTEST_FAIL() << "shared fixtures are required and missing (ORVANTA_SHARED_FIXTURES)"; \
        }                                                                                         \
        GTEST_SKIP() << "no shared fixtures";                                                     \
    } while (false)
