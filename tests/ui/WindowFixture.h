// The main window on a real Agencias.mdb written by our Jet writer into a fresh working
// directory, with recording message boxes and printer, and a log of every query.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "QueryLog.h"
#include "data/jet/JetEngine.h"
#include "doubles/RecordingMessageBoxes.h"
#include "doubles/ScenarioSurface.h"
#include "support/DirectoryFixture.h"
#include "support/TempDirectory.h"
#include "support/WorkingDirectoryGuard.h"
#include "ui/Principal.h"

namespace orvanta::testing {

// A small directory with every kind of agency the window tells apart: head office and
// branch, both regions, the three types, withheld details, missing halves of the
// composite columns, an unlisted office and one without a name.
std::vector<AgencyRow> sampleAgencies();
std::vector<BrandRow> sampleBrands();
// The names a search lists from sampleAgencies() with no filter, in list order.
std::vector<std::string> allSampleNames();

RecordedMessage noMatchMessage();
RecordedMessage openFailureMessage(const std::string& engineText);

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() = default;
    // The window over an engine of `options` of its own.
    explicit WindowTest(JetEngineOptions options) : jet(std::move(options)) {}

    void writeDirectory(const std::vector<AgencyRow>& agencies,
                        const std::vector<BrandRow>& brands = {});
    // Writes the sample directory and loads the window on it, forgetting what the load did.
    void loadSample();

    // How many searches `action` runs.
    std::size_t searchesDuring(const std::function<void()>& action);
    // The bound values of the searches `action` runs, one list per search.
    std::vector<std::vector<FieldValue>> searchParametersDuring(
        const std::function<void()>& action);

    std::vector<std::string> items(const ui::ListControl& list) const {
        return {list.items().begin(), list.items().end()};
    }
    std::vector<std::string> resultColumn(int column) {
        return items(*window.controls().resultColumn(column));
    }
    // The boxes shown since the last call.
    std::vector<RecordedMessage> messages() { return boxes.takeMessages(); }
    // Selects the row of List1 that shows `name` (the first one) as a user would.
    void selectAgency(const std::string& name);

    testing::TempDirectory directory;
    testing::WorkingDirectoryGuard workingDirectory{directory.path()};
    // The decoder's time limit only has to stop a hanging decode; a sanitizer build on a
    // loaded machine must not see a sound file as damaged.
    JetEngine jet{JetEngineOptions{std::chrono::minutes(2)}};
    QueryLoggingEngine engine{jet};
    RecordingMessageBoxes boxes;
    ScenarioSurface surface;
    ui::Principal window{engine, boxes, surface};
    ui::PrincipalControls& c = window.controls();
};

}  // namespace orvanta::testing
