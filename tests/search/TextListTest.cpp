// The compact list of texts that the result columns and the window's lists keep.
#include "data/TextList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace orvanta {
namespace {

using ::testing::ElementsAre;

TEST(TextList, KeepsEveryTextWholeEmptyOnesAndInnerZerosIncluded) {
    TextList list{"Ñandú", "", "Viajes Álamo"};
    list.push_back(std::string_view("a\0b", 3));
    list.push_back("");
    EXPECT_THAT(list, ElementsAre("Ñandú", "", "Viajes Álamo", std::string_view("a\0b", 3), ""));
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list[2], "Viajes Álamo");
    list.pushJoined("AV", ' ', "1234");
    list.pushJoined("", ' ', "");
    EXPECT_EQ(list, (TextList{"Ñandú", "", "Viajes Álamo", std::string_view("a\0b", 3), "",
                              "AV 1234", " "}));
}

TEST(TextList, AppendingAListKeepsBothInOrder) {
    TextList first{"uno", ""};
    const TextList second{"dos", "tres"};
    first.append(second);
    first.append(TextList{});
    EXPECT_THAT(first, ElementsAre("uno", "", "dos", "tres"));
    EXPECT_EQ(std::find(first.begin(), first.end(), "tres") - first.begin(), 3);

    // Equal texts, however they were put together.
    EXPECT_EQ(first, (TextList{"uno", "", "dos", "tres"}));
    EXPECT_NE(first, (TextList{"uno", "dos", "", "tres"}));
    first.clear();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(first, TextList{});
}

}  // namespace
}  // namespace orvanta
