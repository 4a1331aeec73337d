// The main window's table of controls: each control once, placed inside what holds it, and
// the Tab order of the design.
#include "ui/PrincipalControls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace orvanta::ui {
namespace {

using ::testing::ElementsAre;

// The limits for a control without a container; one inside a container is measured against that
// container instead.
constexpr int clientWidth = 9360;
constexpr int clientHeight = 6780;

std::vector<std::string> namesOf(const std::vector<Control*>& controls) {
    std::vector<std::string> names;
    names.reserve(controls.size());
    for (const Control* control : controls) {
        names.push_back(control->name());
    }
    return names;
}

TEST(PrincipalControlsTest, TabMovesThroughTheControlsInDesignOrder) {
    const PrincipalControls controls;
    EXPECT_THAT(namesOf(controls.tabOrder()),
                ElementsAre("List1", "Command2", "Command4", "Combo1", "Combo2", "Text2",
                            "Command1", "Option1", "Option2", "Option3", "Option4", "Command5",
                            "OMin", "OMayMin", "OMay", "CBValdoria", "OCualquiera", "CBOtras"));
    // insert gives false for a number already in the set, so two controls with the same stop fail
    // here by name. Entries whose tabStop is 0 or less take no part.
    std::set<int> stops;
    for (const ControlEntry& entry : controls.entries()) {
        if (entry.tabStop > 0) {
            EXPECT_TRUE(stops.insert(entry.tabStop).second)
                << controlOf(entry.control).name() << " shares its Tab stop";
        }
    }
}

// A control placed in a panel made after it, or outside its container, would show in the
// wrong place or cut.
TEST(PrincipalControlsTest, EachControlIsListedOnceInsideWhatHoldsIt) {
    PrincipalControls controls;
    // Filled in table order while the loop runs, so a container listed after its content is not
    // found yet and the test stops there.
    std::map<const Control*, const ControlPlacement*> placedSoFar;
    std::set<std::string> names;
    for (const ControlEntry& entry : controls.entries()) {
        const Control& control = controlOf(entry.control);
        EXPECT_TRUE(names.insert(control.name()).second) << control.name();
        // A control may lack a placement only while it is invisible. It is not recorded either, so
        // nothing can name it as a container.
        if (!entry.placement) {
            EXPECT_FALSE(control.visible()) << control.name() << " shows without a place";
            continue;
        }
        const ControlPlacement& placement = *entry.placement;
        int width = clientWidth;
        int height = clientHeight;
        if (placement.container) {
            const auto holder = placedSoFar.find(placement.container);
            ASSERT_NE(holder, placedSoFar.end()) << control.name() << ": its panel comes first";
            // Positions are relative to the container, so its own size is the limit: left 100 with
            // width 200 needs a container at least 300 wide.
            width = holder->second->width;
            height = holder->second->height;
        }
        EXPECT_GE(placement.left, 0) << control.name();
        EXPECT_GE(placement.top, 0) << control.name();
        EXPECT_LE(placement.left + placement.width, width) << control.name();
        EXPECT_LE(placement.top + placement.height, height) << control.name();
        placedSoFar.emplace(&control, &placement);
    }
    // Columns 2 to 10 must have no placement, which the loop above ties to being invisible. Column
    // 1 is not bound by this.
    for (int column = 2; column <= 10; ++column) {
        EXPECT_EQ(placedSoFar.count(controls.resultColumn(column)), 0u);
    }
}

}  // namespace
}  // namespace orvanta::ui
