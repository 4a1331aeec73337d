/*
 * Turns a serial into text by splitting it into whole days and seconds, joining both into one
 * count of seconds so that rounding can carry into the next day, then working out the calendar
 * date in integers. The digits go straight into a fixed array, and no state is kept between calls.
 */
#include "JetDateTime.h"

#include <cmath>

namespace orvanta::jet {
namespace {

constexpr long long kSecondsPerDay = 86400;
// 0100-01-01 and 9999-12-31, the first and last days Jet accepts.
constexpr double kFirstSerial = -657434;
constexpr double kLastSerial = 2958465;
// Days from 1970-01-01 back to 1899-12-30.
constexpr long long kSerialEpochInUnixDays = -25569;

struct CivilDate {
    long long year;
    unsigned month;
    unsigned day;
};

// Proleptic Gregorian date of a count of days since 1970-01-01.
CivilDate civilFromUnixDays(long long days) {
    // Counts from 0000-03-01 instead: with years starting in March, the leap day comes last and
    // shifts no other month.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<unsigned>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const auto month = static_cast<unsigned>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close a March-based year, so they belong to the next calendar year: day
    // 0 gives year 369 of era 4, month 1, hence 1970.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Writes `value` as `count` decimal digits, with leading zeros, and returns the place after.
char* putDigits(char* at, unsigned value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return at + count;
}

// Rounds down where plain division rounds toward zero; `divisor` must be positive.
long long floorDivide(long long value, long long divisor) {
    const long long quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

}  // namespace

std::optional<JetDateTimeText> formatJetDateTime(double serial) {
    // Must precede the conversions to integers, which are undefined for NaN or huge values.
    if (!std::isfinite(serial) || serial < kFirstSerial || serial >= kLastSerial + 1) {
        return std::nullopt;
    }
    const double wholeDays = std::trunc(serial);
    // The sign is dropped because time runs forward: -1.25 gives -86400 + 21600 = -64800 seconds,
    // so day -1 at 06:00.
    const long long secondsOfDay = std::llround(std::fabs(serial - wholeDays) * kSecondsPerDay);
    const long long totalSeconds =
        static_cast<long long>(wholeDays) * kSecondsPerDay + secondsOfDay;
    const long long day = floorDivide(totalSeconds, kSecondsPerDay);
    const long long second = totalSeconds - day * kSecondsPerDay;
    const CivilDate date = civilFromUnixDays(day + kSerialEpochInUnixDays);
    // Rounding the last half second of 9999-12-31 up reaches year 10000, too wide for four digits.
    if (date.year > 9999) {
        return std::nullopt;
    }
    const auto secondOfDay = static_cast<unsigned>(second);
    JetDateTimeText text{};
    char* at = putDigits(text.chars.data(), static_cast<unsigned>(date.year), 4);
    *at++ = '-';
    at = putDigits(at, date.month, 2);
    *at++ = '-';
    at = putDigits(at, date.day, 2);
    *at++ = ' ';
    at = putDigits(at, secondOfDay / 3600, 2);
    *at++ = ':';
    at = putDigits(at, secondOfDay / 60 % 60, 2);
    *at++ = ':';
    putDigits(at, secondOfDay % 60, 2);
    return text;
}

}  // namespace orvanta::jet
