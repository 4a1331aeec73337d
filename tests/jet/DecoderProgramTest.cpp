/*
 * Checks where the decoder executable is looked for and which environment variables it is handed,
 * both measured against the running test process itself.
 */
#include "data/jet/DecoderProgram.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace orvanta::jet {
namespace {

TEST(DecoderProgram, IsFoundBesideTheRunningProgramInTheBuildTree) {
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    // The link resolves to this test's binary, so the expected path follows the build directory
    // wherever that lies.
    EXPECT_EQ(decoderProgram(), (self.parent_path() / "orvanta-decoder").string());
    EXPECT_EQ(access(decoderProgram().c_str(), X_OK), 0);
}

TEST(DecoderProgram, RunsWithoutTheVariablesLibmdbReadsAndWithEveryOther) {
    for (const char* name : {"MDBICONV", "MDB_ICONV", "MDB_JET3_CHARSET", "MDBOPTS", "MDBPATH"}) {
        setenv(name, "/tmp", 1);
    }
    setenv("ORVANTA_KEPT", "sí", 1);
    const std::vector<std::string> environment = decoderEnvironment();
    EXPECT_NE(std::find(environment.begin(), environment.end(), "ORVANTA_KEPT=sí"),
              environment.end());
    // Tests the prefix, not the five names, so another variable starting with MDB would fail too.
    for (const std::string& variable : environment) {
        EXPECT_NE(variable.rfind("MDB", 0), 0u) << variable;
    }
}

}  // namespace
}  // namespace orvanta::jet
