// The arithmetic Jalali calendar (33-year cycle) and the Gregorian one, both counted in one
// 16-bit day number, and the date texts of the report scripts built on them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/DateText.h"
#include "report/PackedJalaliDate.h"

namespace tarn::report {

// Days since Gregorian 1992-03-20 (Jalali 1370/12/30); every sum wraps to 16 bits.
using DayNumber = std::int16_t;

// [gregorian][leap][month - 1]
inline constexpr std::array<std::array<std::array<std::uint8_t, 12>, 2>, 2> MonthLengths{{
    {{{31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29},
      {31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 30}}},
    {{{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
      {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}}},
}};

// Leap flag by Jalali year modulo 33.
inline constexpr std::array<std::uint8_t, 33> LeapInCycle{0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                                                          0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0,
                                                          1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0};

// Days of a year by its leap flag.
inline constexpr std::array<std::int16_t, 2> YearLengths{365, 366};

bool isJalaliLeapYear(int year);

// The day number of a date. Month and day are not checked: a day past the month's end counts on
// into the following months; a month below 1 counts as 1 and one above 12 as 13 (the first
// month of the next year), so the month sum never reads beyond the table.
DayNumber dayNumberOfDate(std::int16_t year, std::int16_t month, std::int16_t day, bool gregorian);
// The packed date of a day number: PackedGregorianDate when gregorian, else PackedJalaliDate.
std::uint16_t dateOfDayNumber(DayNumber n, bool gregorian);

// Extended Arabic-Indic digits (U+06F0..U+06F9) to ASCII digits; all else unchanged.
std::u16string latinDigits(std::u16string_view text);
// A Jalali date text ("1401/09/20", "14010920", "010920") to a packed date; 0 when no form fits.
PackedJalaliDate parseJalaliDateText(std::u16string_view text);
// A bound of Load_Data's date range from its text: "" is 0, an open end; any other text is read
// by parseJalaliDateText.
PackedJalaliDate dateBoundOfText(std::u16string_view text);
// A packed Jalali date as "yyyy/mm/dd".
std::u16string formatJalaliDate(PackedJalaliDate date);

// A Gregorian date text in the host's short date format to "yyyy/mm/dd" Jalali; a text that
// does not read as a date stands for today (taken from the clock).
std::u16string Dat_m_sh(std::u16string_view text,
                        const platform::Clock& clock = platform::systemClock());
// A 10-character Jalali date text to the Gregorian date in the host's short date format; any
// other text comes back unchanged. Throws std::invalid_argument for a date the host cannot hold.
std::u16string DAT_S_MI(std::u16string_view text);

// The Gregorian date of a packed value as DAT_S_MI reads it: year fields 0..99 are 2000..2099
// and 100..127 are 1972..1999; a month or day out of range becomes 1. Throws
// std::invalid_argument when the result is not a real date (such as February 30).
platform::CivilDate gregorianFromPacked(PackedGregorianDate packed);

}  // namespace tarn::report
