// Converts day counts to Jalali dates by whole 33-year cycles, then years, then months.
#include "engine/value/JalaliDate.h"

namespace tarn::script {
namespace {

constexpr long long kDaysPer33Years = 12053;
// 1 Farvardin 1404 fell on 2025-03-21, day 45737 counted from 1899-12-30.
constexpr long long kFarvardin1404 = 45737;
constexpr int kAnchorYear = 1404;

int yearLength(int year) {
    return isJalaliLeapYear(year) ? 366 : 365;
}

// Days from 1 Farvardin of year 1 to 1 Farvardin of `year`.
long long daysBeforeYear(int year) {
    const int before = year - 1;
    long long days = kDaysPer33Years * (before / 33);
    for (int y = before / 33 * 33 + 1; y <= before; ++y) {
        days += yearLength(y);
    }
    return days;
}

long long floorDiv(long long a, long long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

bool isJalaliLeapYear(int year) {
    return ((25LL * year + 11) % 33 + 33) % 33 < 8;
}

JalaliDate jalaliFromDays(long long days) {
    // Days since 1 Farvardin of year 1.
    long long since = days - kFarvardin1404 + daysBeforeYear(kAnchorYear);
    int year = static_cast<int>(33 * floorDiv(since, kDaysPer33Years)) + 1;
    since -= kDaysPer33Years * floorDiv(since, kDaysPer33Years);
    while (since >= yearLength(year)) {
        since -= yearLength(year);
        ++year;
    }
    const int dayOfYear = static_cast<int>(since);  // 0-based
    if (dayOfYear < 186) {
        return {year, dayOfYear / 31 + 1, dayOfYear % 31 + 1};  // six months of 31 days
    }
    const int rest = dayOfYear - 186;  // five months of 30, Esfand 29 or 30
    return {year, rest / 30 + 7, rest % 30 + 1};
}

int jalaliWeekday(long long days) {
    // Day 0 (1899-12-30) was a Saturday.
    return static_cast<int>(((days % 7) + 7) % 7);
}

}  // namespace tarn::script
