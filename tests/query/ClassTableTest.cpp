// The flat table that finds the class of each distinct value of a column.
#include "data/query/ClassTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {
namespace {

// Gives `value` a new class unless the table holds it, as the table's owners do.
template <typename Key, typename Values>
std::uint32_t classOf(ClassTable<Key>& table, Values& values, Key value) {
    const auto valueOf = [&values](std::uint32_t classId) { return Key(values[classId]); };
    const std::uint32_t known = table.find(value, valueOf);
    if (known != ClassTable<Key>::absent) {
        return known;
    }
    // The value must be in `values` before `add` is called: `add` gets only the class number, and
    // `valueOf` reads the value from there.
    values.push_back(value);
    // A class is the index of its value. Callers start `values` with one element, so the first
    // value added gets class 1.
    const auto added = static_cast<std::uint32_t>(values.size() - 1);
    table.add(added, valueOf);
    return added;
}

TEST(ClassTable, GivesEachDistinctNumberOneClassThroughEveryGrowth) {
    ClassTable<double> classes;
    std::vector<double> values(1);  // class 0 is none
    const auto valueOf = [&values](std::uint32_t classId) { return values[classId]; };
    EXPECT_EQ(classes.find(1.0, valueOf), ClassTable<double>::absent);
    for (int i = 0; i < 5000; ++i) {
        // Each value is new, so the classes run on without a gap: 0 gets 1, 0.5 gets 2, and
        // 2499.5, the last, gets 5000.
        ASSERT_EQ(classOf(classes, values, i * 0.5), static_cast<std::uint32_t>(i + 1));
    }
    EXPECT_EQ(values.size(), 5001u);
    EXPECT_EQ(classOf(classes, values, -0.0), 1u);  // 0 and -0 are one value
    EXPECT_EQ(classes.find(2499.5, valueOf), 5000u);
    // 0.25 lies between two values added, and a failed search must not add it: the size below
    // stays at 5001.
    EXPECT_EQ(classes.find(0.25, valueOf), ClassTable<double>::absent);
    EXPECT_EQ(values.size(), 5001u);
}

TEST(ClassTable, TellsTextsApartByEveryByte) {
    std::vector<std::string> texts;
    texts.reserve(3002);
    for (int i = 0; i < 3000; ++i) {
        texts.push_back("agencia " + std::to_string(i));
    }
    // The length of 3 keeps the zero byte and the "b". Without it the text would end at "a", equal
    // the next one, and leave one class fewer.
    texts.emplace_back("a\0b", 3);
    texts.emplace_back("a");
    ClassTable<std::string_view> classes;
    // These views point into the strings of `texts`, which must not change or move from here on.
    std::vector<std::string_view> values(1);
    for (const std::string& text : texts) {
        classOf(classes, values, std::string_view(text));
    }
    const auto valueOf = [&values](std::uint32_t classId) { return values[classId]; };
    EXPECT_EQ(values.size(), texts.size() + 1);
    EXPECT_EQ(classes.find("agencia 0", valueOf), 1u);
    EXPECT_EQ(classes.find("a", valueOf), static_cast<std::uint32_t>(texts.size()));
    EXPECT_EQ(classes.find("", valueOf), ClassTable<std::string_view>::absent);
    // The numbers end at 2999, so this text shares all but its last digits with texts the table
    // holds.
    EXPECT_EQ(classes.find("agencia 3000", valueOf), ClassTable<std::string_view>::absent);
}

}  // namespace
}  // namespace orvanta
