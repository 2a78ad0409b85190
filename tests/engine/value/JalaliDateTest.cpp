// Jalali dates by the calendar's arithmetic rule, against dates of the Iranian calendar as
// printed: new years, the leap Esfand 30, month ends.
#include <gtest/gtest.h>

#include "engine/value/DateTimeValue.h"
#include "engine/value/JalaliDate.h"

namespace tarn::script {
namespace {

TEST(JalaliDateTest, GregorianDaysGiveTheJalaliDatesOfTheCalendar) {
    struct Case {
        platform::CivilDate gregorian;
        JalaliDate jalali;
    };
    const Case cases[] = {
        {{2026, 12, 13}, {1405, 9, 22}}, {{2025, 3, 21}, {1404, 1, 1}},
        {{2025, 3, 20}, {1403, 12, 30}},  // 1403 is leap: Esfand has 30 days
        {{2024, 3, 20}, {1403, 1, 1}},   {{2023, 3, 21}, {1402, 1, 1}},
        {{2022, 3, 21}, {1401, 1, 1}},   {{2023, 3, 20}, {1401, 12, 29}},
        {{2024, 9, 21}, {1403, 6, 31}},  {{2024, 9, 22}, {1403, 7, 1}},
        {{1979, 2, 11}, {1357, 11, 22}}, {{2000, 1, 1}, {1378, 10, 11}},
        {{1899, 12, 30}, {1278, 10, 9}},
    };
    for (const Case& c : cases) {
        const JalaliDate got = jalaliFromDays(daysFromCivil(c.gregorian));
        EXPECT_EQ(got, c.jalali) << c.gregorian.year << "-" << c.gregorian.month << "-"
                                 << c.gregorian.day << " gave " << got.year << "/" << got.month
                                 << "/" << got.day;
    }
}

TEST(JalaliDateTest, LeapYearsAndWeekdays) {
    for (int year : {1395, 1399, 1403, 1408}) {
        EXPECT_TRUE(isJalaliLeapYear(year)) << year;
    }
    for (int year : {1400, 1402, 1404, 1407}) {
        EXPECT_FALSE(isJalaliLeapYear(year)) << year;
    }
    EXPECT_EQ(jalaliWeekday(daysFromCivil({2026, 12, 12})), 0);  // a Saturday
    EXPECT_EQ(jalaliWeekday(daysFromCivil({2026, 12, 18})), 6);  // a Friday
}

}  // namespace
}  // namespace tarn::script
