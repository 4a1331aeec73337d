// Two programs with one directory file: while the first holds it, the second is told the
// file is in use; once the first lets it go, the second's next search works.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "DriveProcess.h"
#include "data/jet/JetEngine.h"
#include "demo/DemoDirectory.h"
#include "drive/ScenarioRunner.h"
#include "support/TempDirectory.h"
#include "support/WorkingDirectoryGuard.h"

namespace orvanta::testing {
namespace {

constexpr const char* inUseText = "en uso por otro programa";
constexpr const char* filledList = R"("List1":{"items":[")";

// The first program: this process's own headless window.
class FirstProgram {
  public:
    explicit FirstProgram(const std::filesystem::path& directory)
        : inDirectory_(directory),
          runner_(std::make_unique<drive::ScenarioRunner>(engine_, dumps_)) {}

    void run(const std::string& line) { runner_->run(drive::parseScenarioLine(line)); }
    void close() { runner_.reset(); }
    bool sawNoError() const {
        return std::ranges::none_of(
            runner_->boxes().messages(),
            [](const RecordedMessage& message) { return message.title == "Orvanta"; });
    }

  private:
    WorkingDirectoryGuard inDirectory_;
    JetEngine engine_;
    std::ostringstream dumps_;
    std::unique_ptr<drive::ScenarioRunner> runner_;
};

TEST(TwoPrograms, theSecondIsToldTheFileIsInUseUntilTheFirstLetsItGo) {
    TempDirectory directory;
    directory.writeDatabase("Agencias.mdb", demo::buildDemoDirectory({}));
    FirstProgram first(directory.path());
    first.run("load");
    // Showing an agency's brands leaves the directory open, exclusively.
    first.run("select List1 0");
    ASSERT_TRUE(first.sawNoError());

    DriveProcess second(directory.path());
    const std::string refused = second.stepAndDump("load\n");
    EXPECT_NE(refused.find(inUseText), std::string::npos) << refused.substr(0, 2000);
    EXPECT_EQ(refused.find(filledList), std::string::npos);

    first.close();
    const std::string searched = second.stepAndDump("click Command5\n");
    EXPECT_EQ(searched.find("\"title\":\"Orvanta\""), std::string::npos)
        << searched.substr(0, 2000);
    EXPECT_NE(searched.find(filledList), std::string::npos);
}

}  // namespace
}  // namespace orvanta::testing
