// Runs scenario commands on a headless main window whose message boxes and printer are
// the scenario's own, writing each dump to `dumps` as soon as it is asked for.
#pragma once

#include <ostream>

#include "ScenarioCommand.h"
#include "data/CacheContract.h"
#include "data/DatabaseEngine.h"
#include "doubles/FailingSurface.h"
#include "doubles/RecordingMessageBoxes.h"
#include "doubles/ScenarioSurface.h"
#include "ui/Principal.h"

namespace orvanta::drive {

class ScenarioRunner {
  public:
    // `caching` is the window's (the engine has its own).
    ScenarioRunner(DatabaseEngine& engine, std::ostream& dumps, Caching caching = Caching::On);

    // Throws ScenarioError for a command that names no control it can act on.
    void run(const ScenarioCommand& command);

    ui::Principal& window() { return window_; }
    testing::RecordingMessageBoxes& boxes() { return boxes_; }
    testing::ScenarioSurface& surface() { return surface_; }

  private:
    void click(const std::string& name);
    void select(const std::string& name, int index);
    void dump();

    std::ostream& dumps_;
    testing::RecordingMessageBoxes boxes_;
    testing::ScenarioSurface surface_;
    testing::FailingSurface faultyPrinter_{surface_};
    ui::Principal window_;
};

}  // namespace orvanta::drive
