/*
 * Pins formatJetDateTime to serials whose dates are known: the whole part counts days from
 * 1899-12-30, the fraction is the time of day, and values outside the years 100 to 9999 give no
 * text.
 */
#include "data/jet/JetDateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvanta::jet {
namespace {

struct DateCase {
    double serial;
    const char* text;
};

TEST(JetDateTime, FormatsDaysSince1899AndTheTimeOfDay) {
    const DateCase cases[] = {
        {0, "1899-12-30 00:00:00"},
        {1, "1899-12-31 00:00:00"},
        {2, "1900-01-01 00:00:00"},
        {60, "1900-02-28 00:00:00"},  // Jet, unlike spreadsheets, has no 1900-02-29
        {61, "1900-03-01 00:00:00"},
        {33677, "1992-03-14 00:00:00"},
        {36586.75, "2000-03-01 18:00:00"},
        {45000.5 + 1.0 / 86400, "2023-03-15 12:00:01"},
        {2958465.999988426, "9999-12-31 23:59:59"},
        {-657434, "0100-01-01 00:00:00"},
    };
    // In 36586.75 the .75 is 18 of 24 hours; adding 1.0 / 86400 to a serial adds one second.
    for (const DateCase& c : cases) {
        EXPECT_EQ(formatJetDateTime(c.serial), c.text) << c.serial;
    }
}

TEST(JetDateTime, CountsTheTimeForwardBeforeTheEpoch) {
    // -1.25 is a quarter of a day after midnight of 1899-12-29, not before it.
    EXPECT_EQ(formatJetDateTime(-1.25), "1899-12-29 06:00:00");
    // The whole part is 0, so this is noon of the epoch day itself, just as 0.5 would be.
    EXPECT_EQ(formatJetDateTime(-0.5), "1899-12-30 12:00:00");
    EXPECT_EQ(formatJetDateTime(-36522), "1800-01-01 00:00:00");
}

TEST(JetDateTime, RoundsToTheSecondAcrossMidnight) {
    EXPECT_EQ(formatJetDateTime(1.5 + 0.4 / 86400), "1899-12-31 12:00:00");
    EXPECT_EQ(formatJetDateTime(1.999999999), "1900-01-01 00:00:00");
    // The day is 1899-12-29 and its time almost 24 hours forward, so rounding carries into the
    // 30th.
    EXPECT_EQ(formatJetDateTime(-1.999999999), "1899-12-30 00:00:00");
}

// -657435 and 2958466 lie one day beyond either end of the range.
TEST(JetDateTime, GivesNothingForValuesNoSoundFileHolds) {
    // 2958465.9999999 rounds up into the year 10000.
    for (const double serial :
         {-657435.0, 2958466.0, 2958465.9999999, 1e300, -1e300,
          std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(formatJetDateTime(serial), std::nullopt) << serial;
    }
}

}  // namespace
}  // namespace orvanta::jet
