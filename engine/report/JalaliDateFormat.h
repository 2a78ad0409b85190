// The Jalali date format of memos: a DisplayFormat.FormatStr of "jalali:" and a pattern, whose
// date parts are the Jalali date's ("jalali:yyyy/mm/dd" prints 1405/09/22 for 2026-12-13).
#pragma once

#include <string>
#include <string_view>

namespace tarn::engine {

inline constexpr std::u16string_view kJalaliPatternPrefix = u"jalali:";

// Whether a FormatStr asks for the Jalali calendar.
bool isJalaliPattern(std::u16string_view formatStr);

// The date-time (days since 1899-12-30) by the pattern after the prefix: yyyy, yy, mmmm (the
// month's Persian name), mm, m, dddd (the weekday's Persian name), dd, d, hh, h, nn, n, ss, s;
// text in quotes as it stands, any other character as it stands.
std::u16string formatJalaliDate(std::u16string_view formatStr, double dateTime);

}  // namespace tarn::engine
