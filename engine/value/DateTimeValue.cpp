// Encoding and decoding of date-time values between the day count and calendar fields.
#include "engine/value/DateTimeValue.h"

#include <cmath>

namespace tarn::script {
namespace {

constexpr long long kMsPerDay = 86'400'000;
// The era arithmetic below counts from 0000-03-01; 1899-12-30 is day 693,899 of it.
constexpr long long kEpochShift = 693'899;

// Smallest and largest values: 0001-01-01 and 9999-12-31 23:59:59.999.
constexpr double kMinDateTime = -693'593.0;
// isDateTimeInRange compares with <, so 2,958,466 itself, the day after 9999-12-31, is out of
// range, while every time on that last day is in.
constexpr double kMaxDateTime = 2'958'466.0;

}  // namespace

// Worked for 1899-12-30: year 1899, era 4, yearOfEra 299, month 9, dayOfYear 304, dayOfEra
// 109,511; then 4 × 146,097 + 109,511 − 693,899 = 0.
long long daysFromCivil(const platform::CivilDate& date) {
    // Shift the year to start in March so that the leap day ends it.
    const long long year = date.year - (date.month <= 2 ? 1 : 0);
    // Floor division for negative years: year −1 gives era −1, not 0.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long month = date.month > 2 ? date.month - 3 : date.month + 9;
    // Days from 1 March to the first of the month: month 1 (April) gives 155 / 5 = 31.
    const long long dayOfYear = (153 * month + 2) / 5 + date.day - 1;
    // Adds the leap days before this year within the era. An era is 146,097 days, so the 400-year
    // leap day needs no term of its own.
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - kEpochShift;
}

// The inverse of daysFromCivil: day 0 gives back 1899-12-30, and day −1 gives 1899-12-29.
platform::CivilDate civilFromDays(long long days) {
    const long long z = days + kEpochShift;
    const long long era = (z >= 0 ? z : z - 146'096) / 146'097;
    const long long dayOfEra = z - era * 146'097;
    // Removes the leap days so that dividing by 365 gives a year of the era from 0 to 399.
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Index 0 is March; indexes 10 and 11 are January and February, which belong to the next civil
    // year, hence the +1 added to the year below.
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    platform::CivilDate date;
    date.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    date.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

std::optional<double> tryEncodeDate(const platform::CivilDate& date) {
    if (date.year < 1 || date.year > 9999 || !platform::isValidDate(date)) {
        return std::nullopt;
    }
    return static_cast<double>(daysFromCivil(date));
}

std::optional<double> tryEncodeTime(const platform::CivilTime& time) {
    if (time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59 || time.second < 0 ||
        time.second > 59 || time.millisecond < 0 || time.millisecond > 999) {
        return std::nullopt;
    }
    const long long ms =
        ((time.hour * 60LL + time.minute) * 60 + time.second) * 1000 + time.millisecond;
    // For 06:00: 21,600,000 / 86,400,000 = 0.25.
    return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

double encodeDateTime(const platform::LocalDateTime& value) {
    const double days = static_cast<double>(daysFromCivil(value.date));
    // An invalid time counts as midnight, and the date is not checked here.
    const double fraction = tryEncodeTime(value.time).value_or(0.0);
    // Before day 0 the time is subtracted, so day −2 at 18:00 gives −2.75.
    return days < 0 ? days - fraction : days + fraction;
}

platform::LocalDateTime decodeDateTime(double value) {
    platform::LocalDateTime result;
    if (!std::isfinite(value)) {
        // Infinity or NaN decodes to a default LocalDateTime.
        return result;
    }
    const double whole = std::trunc(value);
    long long days = static_cast<long long>(whole);
    // The fraction is taken as a magnitude to match the sign rule. Rounding to whole milliseconds
    // can reach a full day, as 0.9999999999 does, and that day carries into days.
    long long ms = std::llround(std::fabs(value - whole) * static_cast<double>(kMsPerDay));
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        ++days;
    }
    result.date = civilFromDays(days);
    result.time.millisecond = static_cast<int>(ms % 1000);
    result.time.second = static_cast<int>(ms / 1000 % 60);
    result.time.minute = static_cast<int>(ms / 60'000 % 60);
    result.time.hour = static_cast<int>(ms / 3'600'000);
    return result;
}

bool isDateTimeInRange(double value) {
    return std::isfinite(value) && value >= kMinDateTime && value < kMaxDateTime;
}

double dateOnly(double value) {
    return std::trunc(value);
}

double timeOnly(double value) {
    // fabs undoes the sign rule: timeOnly(−2.75) is 0.75.
    return std::fabs(value - std::trunc(value));
}

}  // namespace tarn::script

namespace tarn::script {

std::optional<double> parseDateTimeText(std::u16string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    // Trims every UTF-16 unit at or below the space, control characters included.
    while (begin < end && text[begin] <= u' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] <= u' ') {
        --end;
    }
    const std::u16string_view trimmed = text.substr(begin, end - begin);
    // Only the first blank splits date from time; with none, substr(0, npos) passes the whole text
    // as the date.
    const std::size_t blank = trimmed.find(u' ');
    const auto date = platform::parseShortDate(trimmed.substr(0, blank));
    if (!date) {
        // A time alone counts from day zero.
        const auto time = platform::parseTime(trimmed);
        return time ? tryEncodeTime(*time) : std::nullopt;
    }
    const auto days = tryEncodeDate(*date);
    if (!days || blank == std::u16string_view::npos) {
        // A date outside 1..9999 gives nullopt here; a date with no time part gives whole days.
        return days;
    }
    const auto time = platform::parseTime(trimmed.substr(blank + 1));
    if (!time) {
        // A date followed by text that is not a time refuses the whole value rather than keeping
        // the date.
        return std::nullopt;
    }
    return encodeDateTime({*date, *time});
}

}  // namespace tarn::script
