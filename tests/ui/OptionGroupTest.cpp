// Stepping through an option group as the arrow keys do: round from one end to the other,
// past the buttons a user cannot choose.
#include "ui/controls/OptionButton.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ui/PrincipalControls.h"

namespace orvanta::ui {
namespace {

TEST(OptionGroupTest, NeighboursGoRoundTheGroupPastButtonsAUserCannotChoose) {
    struct Case {
        const char* from;
        int step;
        const char* disabled;  // buttons a to d, by letter
        const char* hidden;
        const char* expected;
    };
    const Case cases[] = {
        {"a", 1, "", "", "b"},     {"c", -1, "", "", "b"},  {"d", 1, "", "", "a"},
        {"a", -1, "", "", "d"},    {"a", 1, "b", "", "c"},  {"a", 1, "b", "c", "d"},
        {"d", 1, "a", "", "b"},    {"b", -1, "a", "", "d"}, {"a", 1, "bcd", "", "a"},
        {"a", -1, "", "bcd", "a"}, {"c", 1, "c", "", "d"},
    };
    for (const Case& test : cases) {
        OptionGroup group;
        std::map<std::string, OptionButton> buttons;
        for (const std::string letter : {"a", "b", "c", "d"}) {
            buttons.try_emplace(letter, letter, letter, group);
        }
        for (auto& [letter, button] : buttons) {
            button.setEnabled(std::string(test.disabled).find(letter) == std::string::npos);
            button.setVisible(std::string(test.hidden).find(letter) == std::string::npos);
        }
        const OptionButton* found = group.neighbour(buttons.at(test.from), test.step);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name(), test.expected)
            << "from " << test.from << " by " << test.step << ", disabled '" << test.disabled
            << "', hidden '" << test.hidden << "'";
    }
    OptionGroup other;
    const OptionButton stranger{"e", "e", other};
    OptionGroup group;
    EXPECT_EQ(group.neighbour(stranger, 1), nullptr);
}

// The arrow keys move to the button below or above on screen: the groups must list their
// buttons in that order.
TEST(OptionGroupTest, TheWindowsGroupsListTheirButtonsFromTopToBottom) {
    const PrincipalControls controls;
    std::map<const Control*, int> tops;
    for (const ControlEntry& entry : controls.entries()) {
        if (entry.placement) {
            tops[&controlOf(entry.control)] = entry.placement->top;
        }
    }
    for (const OptionGroup* group : {&controls.searchColumnGroup, &controls.agencyTypeGroup}) {
        ASSERT_EQ(group->buttons().size(), 4u);
        int above = -1;
        for (const OptionButton* button : group->buttons()) {
            EXPECT_GT(tops.at(button), above) << button->name();
            above = tops.at(button);
        }
    }
}

}  // namespace
}  // namespace orvanta::ui
