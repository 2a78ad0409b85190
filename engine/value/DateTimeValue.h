// Date-times as the scripts hold them: a double counting days since 1899-12-30, the time of
// day as the fraction. Before that day the whole part is negative and the fraction still
// counts forward from midnight (-1.25 is 1899-12-29 06:00), as in the original.
#pragma once

#include <optional>

#include "platform/DateText.h"

namespace tarn::script {

// Days since 1899-12-30 for a valid date (year 1..9999); nullopt for an invalid date.
std::optional<double> tryEncodeDate(const platform::CivilDate& date);
// The fraction of a day for a valid time (hour < 24, minute < 60, second < 60, ms < 1000).
std::optional<double> tryEncodeTime(const platform::CivilTime& time);
// Date and time together with the original's sign rule for days before 1899-12-30.
double encodeDateTime(const platform::LocalDateTime& value);
// Splits a date-time value, exact to the millisecond; a time that rounds up to midnight
// moves to the next day.
platform::LocalDateTime decodeDateTime(double value);
// True when the value lies within the years 1..9999.
bool isDateTimeInRange(double value);

// The date alone (whole days) and the time alone (the fraction), by the sign rule above.
double dateOnly(double value);
double timeOnly(double value);

// Days since 1899-12-30 for a date (proleptic Gregorian), with no check.
long long daysFromCivil(const platform::CivilDate& date);
platform::CivilDate civilFromDays(long long days);

}  // namespace tarn::script

namespace tarn::script {

// A date, a time, or a date, blanks and a time, in the host's short date and time formats
// (StrToDateTime and the variant conversion of text to a date). nullopt when it does not read.
std::optional<double> parseDateTimeText(std::u16string_view text);

}  // namespace tarn::script
