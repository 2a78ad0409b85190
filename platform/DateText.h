// Calendar values and their text in the host's short date and long time formats.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace tarn::platform {

struct CivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;
    auto operator<=>(const CivilDate&) const = default;
};

struct CivilTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    auto operator<=>(const CivilTime&) const = default;
};

struct LocalDateTime {
    CivilDate date;
    CivilTime time;
    auto operator<=>(const LocalDateTime&) const = default;
};

bool isGregorianLeapYear(int year);
int daysInGregorianMonth(int year, int month);
bool isValidDate(const CivilDate& date);

// The date in the host's short date format (localeFormats().shortDate).
std::u16string formatShortDate(const CivilDate& date);
// The time in the host's long time format (localeFormats().longTime).
std::u16string formatLongTime(const CivilTime& time);
// The platform's standard date-time text: short date, a blank, long time; at exactly
// midnight the date alone.
std::u16string formatDateTime(const LocalDateTime& value);

// Reads a date written in the host's short date format: fields in the format's order, any of
// the separators "/", "-", "." or the locale's; one- or two-digit day and month; a two-digit
// year is read within the century window of the current year. Blanks around it are allowed.
std::optional<CivilDate> parseShortDate(std::u16string_view text);
// Reads "h:n[:s[.zzz]]" with the locale's or ':' as separator, optionally followed by am/pm.
std::optional<CivilTime> parseTime(std::u16string_view text);

}  // namespace tarn::platform
