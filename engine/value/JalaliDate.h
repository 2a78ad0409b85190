// Dates of the Jalali (Persian solar) calendar by its arithmetic rule: a year is leap where
// (25 × year + 11) mod 33 is below 8, which agrees with the astronomical calendar from 1975 to
// 2065 and beyond the dates these reports print.
#pragma once

namespace tarn::script {

struct JalaliDate {
    int year = 1;
    int month = 1;  // 1 Farvardin ... 12 Esfand
    int day = 1;
    bool operator==(const JalaliDate&) const = default;
};

bool isJalaliLeapYear(int year);

// The Jalali date of a day counted as scripts count dates (days since 1899-12-30; the time of
// day is ignored), for years 1 to 9999 of that calendar.
JalaliDate jalaliFromDays(long long days);

// Day of the week, 0 for Saturday (the first day of the Persian week) to 6 for Friday.
int jalaliWeekday(long long days);

}  // namespace tarn::script
