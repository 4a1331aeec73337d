// The flat table that gives each distinct value of a column its class.
#include "data/query/ValueClassMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvanta {
namespace {

TEST(ValueClassMap, GivesEachDistinctNumberOneClassThroughEveryGrowth) {
    ValueClassMap<double> classes;
    std::uint32_t next = 1;
    EXPECT_EQ(classes.find(1.0), ValueClassMap<double>::absent);
    for (int i = 0; i < 5000; ++i) {
        // A new value takes the class in next, which then moves on by one: 0 gets 1, 0.5 gets 2
        // and 2499.5 gets 5000.
        ASSERT_EQ(classes.classOf(i * 0.5, next), static_cast<std::uint32_t>(i + 1));
    }
    EXPECT_EQ(next, 5001u);
    // The value is already known, so next must stay at 5001.
    EXPECT_EQ(classes.classOf(-0.0, next), 1u);  // 0 and -0 are one value
    EXPECT_EQ(classes.find(2499.5), 5000u);
    EXPECT_EQ(classes.find(0.25), ValueClassMap<double>::absent);
    EXPECT_EQ(next, 5001u);
}

TEST(ValueClassMap, TellsTextsApartByEveryByte) {
    std::vector<std::string> texts;
    texts.reserve(3002);
    for (int i = 0; i < 3000; ++i) {
        texts.push_back("agencia " + std::to_string(i));
    }
    texts.emplace_back("a\0b", 3);
    texts.emplace_back("a");
    // The keys are views that own no bytes, so texts is filled beforehand and outlives the map.
    ValueClassMap<std::string_view> classes;
    std::uint32_t next = 1;
    for (const std::string& text : texts) {
        classes.classOf(text, next);
    }
    // 3002 distinct texts. "a" and "a\0b" count as two, so comparison must not stop at the zero
    // byte.
    EXPECT_EQ(next, texts.size() + 1);
    EXPECT_EQ(classes.find("agencia 0"), 1u);
    EXPECT_EQ(classes.find("a"), static_cast<std::uint32_t>(texts.size()));
    EXPECT_EQ(classes.find(""), ValueClassMap<std::string_view>::absent);
    EXPECT_EQ(classes.find("agencia 3000"), ValueClassMap<std::string_view>::absent);
}

}  // namespace
}  // namespace orvanta
