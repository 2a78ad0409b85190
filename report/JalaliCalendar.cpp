// Jalali and Gregorian day arithmetic in the 16-bit DayNumber, and the script's date texts.
#include "report/JalaliCalendar.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "platform/DateText.h"
#include "platform/TextCodec.h"

namespace tarn::report {

namespace {

// Day numbers of the anchors: Gregorian ordinal 6381 (1-based from 0001-01-01) and the Jalali
// count of days before 1371/01/01 minus 1 both fall on 1992-03-20.
constexpr std::int64_t kGregorianOffset = -6381;
constexpr std::int64_t kJalaliOffset = 23905;
// dateOfDayNumber counts from 1976-01-01 (Gregorian) and 1354/01/01 (Jalali) as day 1.
constexpr int kGregorianShift = 5924;
constexpr int kJalaliShift = 6210;
constexpr int kGregorianFirstYear = 1976;
constexpr int kJalaliFirstYear = 1354;
// A four-year block is 3 × 365 + 366 = 1461 days; a 33-year cycle is 33 × 365 plus the 8 leap
// years flagged in LeapInCycle, 12053 days.
constexpr int kDaysPer4Years = 1461;
constexpr int kDaysPer33Years = 12053;

// Keeps the low 16 bits of a sum and reads them as signed, as the day number's width demands.
DayNumber wrap16(std::int64_t value) {
    // For example 40000 keeps its low 16 bits and reads as 40000 − 65536 = −25536.
    return static_cast<DayNumber>(static_cast<std::uint16_t>(value & 0xFFFF));
}

int monthLength(bool gregorian, bool leap, int month) {
    // The month must be 1..12; callers keep it there by clamping or by the month < 12 bound of
    // monthOfDay.
    return MonthLengths[gregorian ? 1 : 0][leap ? 1 : 0][month - 1];
}

// Days of the months before month; at most the 12 entries of the row are added.
std::int64_t daysBeforeMonth(bool gregorian, bool leap, int month) {
    // Month 13 sums all twelve entries, so it names the first month of the next year; month 7 of a
    // Jalali common year gives 6 × 31 = 186.
    const int months = std::clamp(month - 1, 0, 12);
    std::int64_t sum = 0;
    for (int m = 1; m <= months; ++m) {
        sum += monthLength(gregorian, leap, m);
    }
    return sum;
}

std::int64_t gregorianDaysBeforeYear(int year) {
    const int y = year - 1;
    const int r1 = y % 400;
    const int r2 = r1 % 100;
    // Whole 400-, 100- and 4-year periods, then the leftover common years: for 1992, y = 1991
    // gives 4 × 146097 + 3 × 36524 + 22 × 1461 + 3 × 365 = 727197.
    return std::int64_t{146097} * (y / 400) + 36524 * (r1 / 100) + 1461 * (r2 / 4) + 365 * (r2 % 4);
}

std::int64_t jalaliDaysBeforeYear(int year) {
    const int y = year - 1;
    // Whole 33-year cycles, then the years of the open cycle, whose flags start at LeapInCycle[1];
    // for 1370, y = 1369 gives 41 × 12053 + 16 × 365 + 4 = 500017.
    std::int64_t sum = std::int64_t{kDaysPer33Years} * (y / 33);
    for (int k = 1; k <= y % 33; ++k) {
        sum += YearLengths[LeapInCycle[k]];
    }
    return sum;
}

// Walks the months of a year from January (Farvardin) while d exceeds the month's length.
int monthOfDay(bool gregorian, bool leap, int& d) {
    int month = 1;
    // The month < 12 bound keeps the index inside the row; whatever is left of d is the day of the
    // month.
    while (month < 12 && monthLength(gregorian, leap, month) < d) {
        d -= monthLength(gregorian, leap, month);
        ++month;
    }
    return month;
}

PackedGregorianDate gregorianOfDay(DayNumber n) {
    // For n = 0, d = 5924; four blocks from 1976 (5844 days) leave d = 80 in 1992, and the month
    // walk gives March 20.
    int d = wrap16(std::int64_t{n} + kGregorianShift);
    // Blocks start at a leap year and count every fourth year as leap, which holds for every year
    // d can reach, all of them before 2100.
    const int g = (d - 1) / kDaysPer4Years;
    int year = kGregorianFirstYear + 4 * g;
    d -= kDaysPer4Years * g;
    // Day 366 must be caught here: the division by 365 below would otherwise move it to day 1 of
    // the next year.
    if (d == 366) {
        return packDate(year - kGregorianYearBase, 12, 31);  // last day of the block's leap year
    }
    // After the block's leap year only common years remain, so plain division by 365 finds the
    // year.
    if (d > 366) {
        ++year;
        d -= 366;
    }
    const int q = (d - 1) / 365;
    year += q;
    d -= 365 * q;
    const int month = monthOfDay(true, platform::isGregorianLeapYear(year), d);
    return packDate(year - kGregorianYearBase, month, d);
}

PackedJalaliDate jalaliOfDay(DayNumber n) {
    int d = wrap16(std::int64_t{n} + kJalaliShift);
    const int g = (d - 1) / kDaysPer33Years;
    int year = kJalaliFirstYear + 33 * g;
    d -= kDaysPer33Years * g;
    // Peels whole years while d exceeds the current year's length; 1354 % 33 is 1, so k % 33 is
    // the year's place in the cycle. For n = 0, d = 6210, and sixteen years leave d = 366 in the
    // leap year 1370, hence 1370/12/30.
    for (int k = 1; d > YearLengths[LeapInCycle[k % 33]]; ++k) {
        d -= YearLengths[LeapInCycle[k % 33]];
        ++year;
    }
    if (d == 366) {
        return packDate(year - kJalaliYearBase, 12, 30);  // Esfand 30 of a leap year
    }
    const int q = (d - 1) / 365;
    year += q;
    d -= 365 * q;
    const int month = monthOfDay(false, isJalaliLeapYear(year), d);
    return packDate(year - kJalaliYearBase, month, d);
}

bool isTrimmed(char16_t c) {
    // Control characters count as blanks, as space does.
    return c <= u' ';
}

// An integer field: blanks, an optional sign and ASCII digits, within 32 bits.
std::optional<std::int32_t> readInteger(std::u16string_view text) {
    std::size_t i = 0;
    // Only leading spaces are skipped; a trailing blank, like any other non-digit, makes the field
    // unreadable.
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // A lone sign or an empty text is no number.
    if (i == text.size()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - u'0');
        // The magnitude may reach 2^31 so that -2147483648 reads; the check after the sign turns
        // down +2147483648.
        if (value > std::int64_t{INT32_MAX} + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Characters first..last (1-based, inclusive) read as an integer, or the default.
std::int32_t field(std::u16string_view text, std::size_t first, std::size_t last,
                   std::int32_t fallback) {
    // Positions are 1-based and inclusive: field(t, 6, 7, 1) of "1401/09/20" reads "09" as 9.
    return readInteger(text.substr(first - 1, last - first + 1)).value_or(fallback);
}

// Two-digit years 00..26 are 1400..1426: the year field modulo 128 (remainder with the sign of
// the dividend), plus 100 when below 27.
int pivotYearField(std::int32_t yearField) {
    // Field 5 becomes 105 and 27 stays 27; 130 becomes 2 and then 102; a negative field keeps its
    // sign under %, so -5 becomes 95.
    int field = yearField % 128;
    if (field < 27) {
        field = (field + 100) % 128;
    }
    return field;
}

bool isWholeNumber(std::u16string_view text) {
    // Zero counts as no whole number here, as unreadable text does, so "000000" is turned down.
    return readInteger(text).value_or(0) != 0;
}

}  // namespace

bool isJalaliLeapYear(int year) {
    // Adding 33 before the second % keeps the index in 0..32 for negative years: -1 reads entry
    // 32.
    return LeapInCycle[((year % 33) + 33) % 33] != 0;
}

DayNumber dayNumberOfDate(std::int16_t year, std::int16_t month, std::int16_t day, bool gregorian) {
    if (gregorian) {
        const bool leap = platform::isGregorianLeapYear(year);
        // For 1992-03-20: 727197 + 60 + 20 − 6381 = 720896 = 11 × 65536, which wraps to 0.
        return wrap16(gregorianDaysBeforeYear(year) + daysBeforeMonth(true, leap, month) + day +
                      kGregorianOffset);
    }
    const bool leap = isJalaliLeapYear(year);
    // For 1370/12/30, a leap year: 500017 + 336 + 30 + 23905 = 524288 = 8 × 65536, which wraps to
    // 0.
    return wrap16(jalaliDaysBeforeYear(year) + daysBeforeMonth(false, leap, month) + day +
                  kJalaliOffset);
}

std::uint16_t dateOfDayNumber(DayNumber n, bool gregorian) {
    return gregorian ? gregorianOfDay(n) : jalaliOfDay(n);
}

std::u16string latinDigits(std::u16string_view text) {
    std::u16string result(text);
    for (char16_t& c : result) {
        if (c >= u'\u06F0' && c <= u'\u06F9') {
            c = static_cast<char16_t>(u'0' + (c - u'\u06F0'));
        }
    }
    return result;
}

PackedJalaliDate parseJalaliDateText(std::u16string_view text) {
    const std::u16string latin = latinDigits(text);
    std::u16string_view t = latin;
    // Trimming comes after digit conversion, and a longer text is then cut to its first 10
    // characters, so it is read in the 10-character form.
    while (!t.empty() && isTrimmed(t.front())) {
        t.remove_prefix(1);
    }
    while (!t.empty() && isTrimmed(t.back())) {
        t.remove_suffix(1);
    }
    t = t.substr(0, 10);
    switch (t.size()) {
        case 10:
            // Characters 5 and 8 are not examined; an unreadable year becomes 1392 and an
            // unreadable month or day becomes 1.
            return packDate(field(t, 1, 4, 1392) - kJalaliYearBase, field(t, 6, 7, 1),
                            field(t, 9, 10, 1));
        case 8: {
            // When all eight characters read as one nonzero number, the year from characters 1..4
            // goes through pivotYearField after the base is taken off; otherwise characters 1..4
            // are the full year, or 1400 when they do not read.
            const int year = isWholeNumber(t) ? pivotYearField(field(t, 1, 4, 0) - kJalaliYearBase)
                                              : field(t, 1, 4, 1400) - kJalaliYearBase;
            return packDate(year, field(t, 5, 6, 1), field(t, 7, 8, 1));
        }
        case 6:
            // Six characters must read as one nonzero number; the first two are a two-digit year,
            // so "010920" gets the year field 101.
            if (!isWholeNumber(t)) {
                return 0;
            }
            return packDate(pivotYearField(field(t, 1, 2, 0)), field(t, 3, 4, 1),
                            field(t, 5, 6, 1));
        default:
            return 0;
    }
}

PackedJalaliDate dateBoundOfText(std::u16string_view text) {
    return text.empty() ? PackedJalaliDate{0} : parseJalaliDateText(text);
}

std::u16string formatJalaliDate(PackedJalaliDate date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%4d/%02d/%02d", packedYearField(date) + kJalaliYearBase,
                  packedMonth(date), packedDay(date));
    return platform::latin1ToUtf16(buffer);
}

std::u16string Dat_m_sh(std::u16string_view text, const platform::Clock& clock) {
    // A text that does not read as a short date falls back to the clock's date, so an empty text
    // gives today.
    const platform::CivilDate date = platform::parseShortDate(text).value_or(clock.now().date);
    const DayNumber n =
        dayNumberOfDate(static_cast<std::int16_t>(date.year), static_cast<std::int16_t>(date.month),
                        static_cast<std::int16_t>(date.day), true);
    // A text naming 20 March 1992 gives day 0 and so "1370/12/30".
    return formatJalaliDate(dateOfDayNumber(n, false));
}

platform::CivilDate gregorianFromPacked(PackedGregorianDate packed) {
    // & 127 keeps the seven low bits of the year field.
    const int field = packedYearField(packed) & 127;
    // 2000..2099 as the packing's window, and 1972..1999 for the fields it leaves unused.
    const int year = field < 100 ? field + 2000 : field + 1872;
    int month = packedMonth(packed);
    int day = packedDay(packed);
    // Out-of-range parts become 1 before the check, so only a day past its month's end, such as
    // April 31, reaches the exception.
    if (month < 1 || month > 12) {
        month = 1;
    }
    if (day < 1 || day > 31) {
        day = 1;
    }
    const platform::CivilDate date{year, month, day};
    if (!platform::isValidDate(date)) {
        throw std::invalid_argument("not a valid date: " + std::to_string(year) + "-" +
                                    std::to_string(month) + "-" + std::to_string(day));
    }
    return date;
}

std::u16string DAT_S_MI(std::u16string_view text) {
    if (text.size() != 10) {
        return std::u16string(text);
    }
    // Characters 5 and 8 are separators and are not examined.
    const DayNumber n = dayNumberOfDate(static_cast<std::int16_t>(field(text, 1, 4, 1990)),
                                        static_cast<std::int16_t>(field(text, 6, 7, 1)),
                                        static_cast<std::int16_t>(field(text, 9, 10, 1)), false);
    // "1370/12/30" gives day 0, the Gregorian 1992-03-20; month and day are not checked, so
    // "1370/13/01" counts on to 1371/01/01.
    return platform::formatShortDate(gregorianFromPacked(dateOfDayNumber(n, true)));
}

}  // namespace tarn::report
