// Date-time values: encoding and decoding against known days, round trips, negative values.
#include <gtest/gtest.h>

#include "engine/value/DateTimeValue.h"
#include "platform/LocaleFormats.h"

namespace tarn::script {
namespace {

using platform::CivilDate;
using platform::CivilTime;
using platform::LocalDateTime;

// Day numbers count from 1899-12-30 as day 0, so 1899-12-31 is 1 and 1899-12-29 is -1; each row is
// checked both ways.
TEST(DateTimeValueTest, KnownDays) {
    struct Case {
        CivilDate date;
        double days;
    };
    const Case cases[] = {
        {{1899, 12, 30}, 0},  {{1899, 12, 31}, 1},       {{1900, 1, 1}, 2},
        {{1899, 12, 29}, -1}, {{2000, 2, 29}, 36585},    {{2024, 3, 1}, 45352},
        {{1, 1, 1}, -693593}, {{9999, 12, 31}, 2958465}, {{1970, 1, 1}, 25569},
    };
    for (const auto& c : cases) {
        // tryEncodeDate gives an optional, which equals the double only when it holds exactly that
        // count.
        EXPECT_EQ(tryEncodeDate(c.date), c.days) << c.date.year << "-" << c.date.month;
        EXPECT_EQ(decodeDateTime(c.days).date, c.date) << c.days;
    }
    // A 29 February outside a leap year, year 0 and month 13 each give no value.
    EXPECT_FALSE(tryEncodeDate({2023, 2, 29}));
    EXPECT_FALSE(tryEncodeDate({0, 1, 1}));
    EXPECT_FALSE(tryEncodeDate({2023, 13, 1}));
}

TEST(DateTimeValueTest, TimesAreExactToTheMillisecond) {
    // The step, 86'399'999 / 977 = 88433 ms, visits 978 uneven clock times, so hours, minutes,
    // seconds and milliseconds all vary.
    for (int ms = 0; ms < 86'400'000; ms += 86'399'999 / 977) {
        const CivilTime time{ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000};
        const double fraction = *tryEncodeTime(time);
        // A negative value's fraction must decode to the same clock time as the positive one.
        EXPECT_EQ(decodeDateTime(45352 + fraction).time, time) << ms;
        EXPECT_EQ(decodeDateTime(-45352 - fraction).time, time) << ms;
    }
    EXPECT_FALSE(tryEncodeTime({24, 0, 0, 0}));
    EXPECT_FALSE(tryEncodeTime({1, 60, 0, 0}));
    EXPECT_FALSE(tryEncodeTime({1, 0, 0, 1000}));
}

TEST(DateTimeValueTest, NegativeValuesCountTheTimeForward) {
    // -1.25 is 1899-12-29 06:00, as in the original.
    const LocalDateTime value = decodeDateTime(-1.25);
    EXPECT_EQ(value.date, (CivilDate{1899, 12, 29}));
    EXPECT_EQ(value.time, (CivilTime{6, 0, 0, 0}));
    // Encoding is the inverse: day -1 plus six hours is -1.25, day 1 plus eighteen hours is 1.75.
    EXPECT_EQ(encodeDateTime({{1899, 12, 29}, {6, 0, 0, 0}}), -1.25);
    EXPECT_EQ(encodeDateTime({{1899, 12, 31}, {18, 0, 0, 0}}), 1.75);
}

TEST(DateTimeValueTest, TimeRoundingToMidnightMovesToTheNextDay) {
    // The fraction falls less than 0.01 ms short of midnight, so it rounds to 24:00, which must
    // become 00:00 of 2024-03-02.
    const LocalDateTime value = decodeDateTime(45352.0 + 0.9999999999);
    EXPECT_EQ(value.date, (CivilDate{2024, 3, 2}));
    EXPECT_EQ(value.time, (CivilTime{0, 0, 0, 0}));
}

TEST(DateTimeValueTest, RoundTripOverManyDays) {
    // Steps of 997 days across years 1 to 9999 check that civilFromDays and daysFromCivil undo
    // each other.
    for (long long day = -693593; day <= 2958465; day += 997) {
        const CivilDate date = civilFromDays(day);
        EXPECT_EQ(daysFromCivil(date), day);
    }
}

TEST(DateTimeValueTest, ParsesDateTimeText) {
    // Default locale formats keep parsing independent of the machine; they are reset at the end.
    platform::setLocaleFormatsForTesting(platform::LocaleFormats{});
    EXPECT_EQ(parseDateTimeText(u"2024-03-01"), 45352.0);
    // Surrounding blanks are ignored, 18:00 adds 0.75 to the day, and a time alone is a fraction
    // of day 0.
    EXPECT_EQ(parseDateTimeText(u" 2024-03-01 18:00:00 "), 45352.75);
    EXPECT_EQ(parseDateTimeText(u"06:00"), 0.25);
    EXPECT_FALSE(parseDateTimeText(u"2024-02-30"));
    EXPECT_FALSE(parseDateTimeText(u"2024-03-01 25:00"));
    EXPECT_FALSE(parseDateTimeText(u"tomorrow"));
    platform::resetLocaleFormats();
}

}  // namespace
}  // namespace tarn::script
