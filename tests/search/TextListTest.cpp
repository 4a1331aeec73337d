// The compact list of texts, and the views of texts that the result columns and the
// window's lists keep.
#include "data/TextList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "data/ColumnBuilder.h"
#include "data/TextsView.h"

namespace orvanta {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Texts of length zero and texts holding a zero byte have to count as full entries, so sizes and
// positions are checked next to the contents.
TEST(TextList, KeepsEveryTextWholeEmptyOnesAndInnerZerosIncluded) {
    TextList list{"Ñandú", "", "Viajes Álamo"};
    // The length 3 is given because a view made from the bare literal would end at the zero byte
    // and hold just "a".
    list.push_back(std::string_view("a\0b", 3));
    list.push_back("");
    EXPECT_THAT(list, ElementsAre("Ñandú", "", "Viajes Álamo", std::string_view("a\0b", 3), ""));
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list[2], "Viajes Álamo");
    list.pushJoined("AV", ' ', "1234");
    // Two empty halves still leave the separator between them, so this adds " " and not an empty
    // text.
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
    // Run together, both lists hold the same characters; they differ in where the empty text
    // stands, so comparing has to respect the borders between texts.
    EXPECT_NE(first, (TextList{"uno", "dos", "", "tres"}));

    TextList doubled{"uno", "", "dos"};
    // The list is source and target at once: append has to take the three texts present at the
    // start, even while its own storage grows.
    doubled.append(doubled);
    EXPECT_THAT(doubled, ElementsAre("uno", "", "dos", "uno", "", "dos"));
    first.clear();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(first, TextList{});
}

// Its texts end at 32-bit offsets: texts that would end a byte past 4 GiB in all are refused
// before any room is taken, and the list stays as it was. (Reaching 4 GiB exactly takes that
// much memory, too much for a test.)
TEST(TextList, TextsEndingPast4GiBInAllAreRefusedBeforeAnyRoomIsTaken) {
    constexpr std::uint32_t largest = std::numeric_limits<std::uint32_t>::max();
    TextList list{"abc"};
    const std::vector<std::vector<std::uint32_t>> pastTheEnd = {
        {largest - 2}, {largest - 3, 1}, {largest, largest}};
    for (const std::vector<std::uint32_t>& lengths : pastTheEnd) {
        EXPECT_THROW(list.appendUnwritten(lengths), std::bad_alloc) << lengths.front();
        EXPECT_EQ(list, TextList{"abc"});
    }
}

// A view of a column reads as a list of the same texts, and a list made of it changes as
// that list would, while the view goes on reading the column as it was.
TEST(TextsView, AViewReadsAsItsTextsAndItsCopyChangesAsTheListWould) {
    ColumnBuilder written("NAME", ColumnType::Text);
    written.appendText("Peña");
    written.appendNull();
    written.appendText("");
    written.appendText("Álamo");
    auto column = std::make_shared<const ColumnData>(std::move(written).build());
    const TextsView view(column, std::make_shared<const std::vector<std::uint32_t>>(
                                     std::vector<std::uint32_t>{3, 1, 0, 3, 2}));
    column.reset();  // the view keeps it
    const TextList copy{"Álamo", "", "Peña", "Álamo", ""};
    EXPECT_THAT(view, ElementsAreArray(copy.begin(), copy.end()));
    EXPECT_EQ(view.characterCount(), copy.characterCount());
    EXPECT_EQ(view.copy(), copy);
    // Equal texts, whether a column's or a list's.
    EXPECT_EQ(view, TextsView(copy));
    EXPECT_NE(view, TextsView(TextList{"Álamo", "", "Peña", "Álamo"}));

    const auto expectChangedAlike = [&](const auto& change) {
        TextList changedView = view.copy();
        TextList changedCopy = copy;
        change(changedView);
        change(changedCopy);
        EXPECT_EQ(changedView, changedCopy);
        EXPECT_EQ(changedView.characterCount(), changedCopy.characterCount());
    };
    expectChangedAlike([](TextList& list) { list.push_back("Sol"); });
    expectChangedAlike([](TextList& list) { list.pushJoined("AV", ' ', "12"); });
    expectChangedAlike([&](TextList& list) { list.append(view.copy()); });
    expectChangedAlike([](TextList& list) { list.reserve(10, 100); });
    expectChangedAlike([](TextList& list) { list.clear(); });
    expectChangedAlike([](TextList& list) {
        const std::uint32_t lengths[] = {0, 2};
        const std::span<char> room = list.appendUnwritten(lengths);
        room[0] = 'o';
        room[1] = 'k';
    });
    TextList appendedToItself = view.copy();
    appendedToItself.append(appendedToItself);
    EXPECT_THAT(appendedToItself,
                ElementsAre("Álamo", "", "Peña", "Álamo", "", "Álamo", "", "Peña", "Álamo", ""));

    EXPECT_EQ(view.copy(), copy);
    TextList empty;
    empty.append(view.copy());
    EXPECT_EQ(empty, copy);
}

// A list handed to a view is kept as it was; no view reads as no texts.
TEST(TextsView, AViewOfAListKeepsItAndAnEmptyViewHasNoTexts) {
    TextList list{"uno", "", "dos"};
    const TextsView view(list);
    list.push_back("tres");
    EXPECT_THAT(view, ElementsAre("uno", "", "dos"));
    EXPECT_EQ(view.characterCount(), 6u);
    EXPECT_EQ(view.copy(), (TextList{"uno", "", "dos"}));

    const TextsView none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.characterCount(), 0u);
    EXPECT_EQ(none.copy(), TextList{});
    EXPECT_EQ(none, TextsView(TextList{}));
}

}  // namespace
}  // namespace orvanta
