// Dates and times as text in the host's formats; the formats themselves come from
// LocaleFormats, so the text of every program and test follows one source.
#include "platform/DateText.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/AsciiText.h"
#include "platform/LocaleFormats.h"

namespace tarn::platform {
namespace {

// Always two characters, the last two decimal digits zero-padded: 7 gives "07", 123 gives "23".
std::u16string twoDigits(int v) {
    return {static_cast<char16_t>(u'0' + v / 10 % 10), static_cast<char16_t>(u'0' + v % 10)};
}

// Digits are prepended from the lowest, and the do-while writes "0" for zero. Negating in unsigned
// arithmetic keeps the most negative int from overflowing.
std::u16string number(int v) {
    std::u16string out;
    const bool negative = v < 0;
    unsigned u = negative ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    do {
        out.insert(out.begin(), static_cast<char16_t>(u'0' + u % 10));
        u /= 10;
    } while (u != 0);
    if (negative) {
        out.insert(out.begin(), u'-');
    }
    return out;
}

// Zero-pads the magnitude to at least `width` digits and puts the sign in front: -5 with width 4
// gives "-0005", while 12345 stays as it is.
std::u16string padded(int v, std::size_t width) {
    std::u16string s = number(v < 0 ? -v : v);
    while (s.size() < width) {
        s.insert(s.begin(), u'0');
    }
    return v < 0 ? u"-" + s : s;
}

// Expands a pattern of runs of y, m, d, h, n, s; other characters are copied, with "/" and
// ":" standing for the locale's separators.
std::u16string expand(std::u16string_view pattern, const CivilDate& d, const CivilTime& t) {
    const LocaleFormats& f = localeFormats();
    std::u16string out;
    for (std::size_t i = 0; i < pattern.size();) {
        // Or-ing 0x20 lowers ASCII capitals and leaves '/', ':', '-' and blank unchanged, so a run
        // groups letters regardless of case: "yyYY" is one run of four.
        const char16_t c = pattern[i] | 0x20;  // ASCII letters fold
        std::size_t run = 1;
        while (i + run < pattern.size() && (pattern[i + run] | 0x20) == c) {
            ++run;
        }
        switch (c) {
            case u'y':
                // One or two y's give the year's last two digits; three or more give the year
                // padded to four digits.
                out += run <= 2 ? twoDigits(d.year % 100) : padded(d.year, 4);
                break;
            case u'm':
                // One letter gives the value unpadded and a longer run gives two digits: month 3
                // is "3" for "m" and "03" for "mm" or "mmm".
                out += run == 1 ? number(d.month) : twoDigits(d.month);
                break;
            case u'd':
                out += run == 1 ? number(d.day) : twoDigits(d.day);
                break;
            case u'h':
                out += run == 1 ? number(t.hour) : twoDigits(t.hour);
                break;
            case u'n':
                out += run == 1 ? number(t.minute) : twoDigits(t.minute);
                break;
            case u's':
                out += run == 1 ? number(t.second) : twoDigits(t.second);
                break;
            default:
                // Other characters are copied from the pattern as written, not as folded.
                for (std::size_t k = 0; k < run; ++k) {
                    const char16_t ch = pattern[i + k];
                    out += ch == u'/' ? f.dateSeparator : ch == u':' ? f.timeSeparator : ch;
                }
        }
        i += run;
    }
    return out;
}

bool isSeparator(char16_t c, char16_t localeSeparator) {
    // The fixed separators are accepted besides the locale's, even mixed in one date, so
    // "3-12/2024" reads like "3/12/2024".
    return c == u'/' || c == u'-' || c == u'.' || c == localeSeparator;
}

// Splits "12/3/2024" into its numbers; nullopt when anything but digits and separators occurs.
std::optional<std::vector<int>> numbers(std::u16string_view text, char16_t sep, int maxCount) {
    std::vector<int> out;
    std::size_t i = 0;
    // Each pass reads one number and at most one separator after it. A leading separator, two
    // separators in a row or one at the end fail. Empty text gives an empty list.
    while (i < text.size()) {
        if (text[i] < u'0' || text[i] > u'9') {
            return std::nullopt;
        }
        long v = 0;
        std::size_t digits = 0;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
            v = v * 10 + (text[i] - u'0');
            // The test comes before the count rises, so seven digits pass and an eighth fails,
            // which keeps v well within int.
            if (digits > 6) {
                return std::nullopt;
            }
        }
        out.push_back(static_cast<int>(v));
        if (static_cast<int>(out.size()) > maxCount) {
            return std::nullopt;
        }
        if (i < text.size()) {
            if (!isSeparator(text[i], sep) || i + 1 == text.size()) {
                return std::nullopt;
            }
            ++i;
        }
    }
    return out;
}

int currentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm.tm_year + 1900;
}

}  // namespace

bool isGregorianLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInGregorianMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && isGregorianLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidDate(const CivilDate& date) {
    // Years run from 1 to 9999. A month outside 1 to 12 gets 0 days, so no day passes the test.
    return date.year >= 1 && date.year <= 9999 && date.day >= 1 &&
           date.day <= daysInGregorianMonth(date.year, date.month);
}

std::u16string formatShortDate(const CivilDate& date) {
    return expand(localeFormats().shortDate, date, {});
}

std::u16string formatLongTime(const CivilTime& time) {
    return expand(localeFormats().longTime, {}, time);
}

std::u16string formatDateTime(const LocalDateTime& value) {
    std::u16string text = formatShortDate(value.date);
    // Milliseconds count too: 00:00:00.500 is not midnight and prints its time.
    if (value.time != CivilTime{}) {
        text += u" " + formatLongTime(value.time);
    }
    return text;
}

std::optional<CivilDate> parseShortDate(std::u16string_view text) {
    const LocaleFormats& f = localeFormats();
    // Exactly three numbers are required, so "12/2024" or an empty text fails here.
    const auto parts = numbers(trimmed(text), f.dateSeparator, 3);
    if (!parts || parts->size() != 3) {
        return std::nullopt;
    }
    // Field order from the short date pattern: the order of the first y, m and d.
    const std::u16string& p = f.shortDate;
    // A letter missing from the pattern gets npos and sorts last. For "dd/mm/yyyy" the positions
    // 0, 3 and 6 give the order d, m, y.
    std::array<std::pair<std::size_t, char16_t>, 3> order{{{p.find_first_of(u"yY"), u'y'},
                                                           {p.find_first_of(u"mM"), u'm'},
                                                           {p.find_first_of(u"dD"), u'd'}}};
    std::sort(order.begin(), order.end());
    CivilDate date;
    for (std::size_t i = 0; i < 3; ++i) {
        const int v = (*parts)[i];
        if (order[i].second == u'y') {
            date.year = v;
        } else if (order[i].second == u'm') {
            date.month = v;
        } else {
            date.day = v;
        }
    }
    // This covers any year value below 100, however many digits were typed. With current year
    // 2050, 99 stays 2099 and 10 gives 2010. 0 gives 2000, which lies on the lower bound and
    // becomes 2100.
    if (date.year < 100) {  // two-digit years: within 50 years of the current year
        const int now = currentYear();
        date.year += now / 100 * 100;
        if (date.year > now + 50) {
            date.year -= 100;
        } else if (date.year <= now - 50) {
            date.year += 100;
        }
    }
    if (!isValidDate(date)) {
        return std::nullopt;
    }
    return date;
}

std::optional<CivilTime> parseTime(std::u16string_view text) {
    std::u16string_view s = trimmed(text);
    int pm = -1;
    // Or-ing 0x20 lowers letters, so "AM" and "Pm" match too. The rest is trimmed again, so a
    // blank before the suffix is optional.
    auto endsWithNoCase = [&](std::u16string_view suffix) {
        if (s.size() < suffix.size()) {
            return false;
        }
        for (std::size_t i = 0; i < suffix.size(); ++i) {
            if ((s[s.size() - suffix.size() + i] | 0x20) != suffix[i]) {
                return false;
            }
        }
        return true;
    };
    if (endsWithNoCase(u"am")) {
        pm = 0;
    } else if (endsWithNoCase(u"pm")) {
        pm = 1;
    }
    if (pm >= 0) {
        s = trimmed(s.substr(0, s.size() - 2));
    }
    CivilTime t;
    std::size_t i = 0;
    int fields[4] = {0, 0, 0, 0};
    int count = 0;
    while (i < s.size() && count < 4) {
        if (s[i] < u'0' || s[i] > u'9') {
            return std::nullopt;
        }
        int v = 0;
        std::size_t digits = 0;
        // A field takes at most four digits; a fifth digit then stands where a separator is wanted
        // and fails.
        for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9' && digits < 4; ++i, ++digits) {
            v = v * 10 + (s[i] - u'0');
        }
        fields[count++] = v;
        if (i < s.size()) {
            // A '.' is allowed only after the seconds. The fraction's digits are kept as a plain
            // number, which must not exceed 999.
            const bool fraction = count == 3 && s[i] == u'.';
            if (!fraction && s[i] != u':' && s[i] != localeFormats().timeSeparator) {
                return std::nullopt;
            }
            if (++i == s.size()) {
                return std::nullopt;
            }
        }
    }
    // Hours and minutes are required, and nothing may be left over once four fields have been
    // read.
    if (count < 2 || i != s.size()) {
        return std::nullopt;
    }
    t = {fields[0], fields[1], fields[2], fields[3]};
    if (pm >= 0) {
        if (t.hour < 1 || t.hour > 12) {
            return std::nullopt;
        }
        // 12 am becomes 0, 12 pm stays 12, and 3 pm becomes 15. An hour of 0 or above 12 is
        // refused when a suffix is present.
        t.hour = t.hour % 12 + (pm ? 12 : 0);
    }
    if (t.hour > 23 || t.minute > 59 || t.second > 59 || t.millisecond > 999) {
        return std::nullopt;
    }
    return t;
}

}  // namespace tarn::platform
