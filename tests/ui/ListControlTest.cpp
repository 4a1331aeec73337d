// A list's items: those it is handed are shared with whoever handed them, and a change of
// the list never reaches them.
#include "ui/controls/ListControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/TextList.h"
#include "data/TextsView.h"

namespace orvanta::ui {
namespace {

using ::testing::ElementsAre;

TEST(ListControl, AChangedListLeavesTheItemsItSharesAsTheyWere) {
    const TextsView shared(TextList{"Viajes Sol", "Ñandú"});
    ListBox list{"List1"};
    ComboBox other{"Combo1", false};
    list.setItems(shared);
    other.setItems(shared);
    list.setIndex(1);
    const auto revision = list.revision();

    list.addItem("Peña");
    list.addItems(TextList{"uno", ""});
    EXPECT_THAT(list.items(), ElementsAre("Viajes Sol", "Ñandú", "Peña", "uno", ""));
    EXPECT_EQ(list.revision(), revision + 2);
    EXPECT_EQ(list.index(), 1);
    EXPECT_THAT(shared, ElementsAre("Viajes Sol", "Ñandú"));
    EXPECT_THAT(other.items(), ElementsAre("Viajes Sol", "Ñandú"));

    // Its own items added again come after themselves once.
    list.addItems(list.items().copy());
    EXPECT_THAT(list.items(), ElementsAre("Viajes Sol", "Ñandú", "Peña", "uno", "", "Viajes Sol",
                                          "Ñandú", "Peña", "uno", ""));
    list.clear();
    EXPECT_TRUE(list.items().empty());
    EXPECT_EQ(list.index(), -1);
    EXPECT_THAT(shared, ElementsAre("Viajes Sol", "Ñandú"));
}

}  // namespace
}  // namespace orvanta::ui
