// FormatDateTime: the pattern is read left to right in runs of one letter; each run is a field.
#include "engine/builtins/FormatDateTime.h"

#include <array>
#include <cmath>

#include "engine/value/DateTimeValue.h"
#include "engine/value/NumberText.h"
#include "platform/CaseMapping.h"
#include "platform/LocaleFormats.h"

namespace tarn::script {
namespace {

constexpr std::array<std::u16string_view, 12> kLongMonths = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};
constexpr std::array<std::u16string_view, 7> kLongDays = {
    u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};

// Left-pads with zeros up to minDigits and never truncates: number(7, 2) gives "07", and
// number(2024, 2) gives "2024".
std::u16string number(int value, int minDigits) {
    std::u16string text = asciiToText(std::to_string(value));
    if (static_cast<int>(text.size()) < minDigits) {
        text.insert(0, static_cast<std::size_t>(minDigits) - text.size(), u'0');
    }
    return text;
}

// Only the text side is lowered, so word must be written in lower case. at must not be past
// text.size().
bool startsWithIgnoringCase(std::u16string_view text, std::size_t at, std::u16string_view word) {
    if (text.size() - at < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (platform::asciiLower(text[at + i]) != word[i]) {
            return false;
        }
    }
    return true;
}

class DateTimeFormatter {
public:
    explicit DateTimeFormatter(double value)
        : m_value(value), m_parts(decodeDateTime(value)), m_formats(platform::localeFormats()) {}

    // m_out is never cleared, so one formatter serves one call, as in formatDateTime. An empty
    // pattern is read as "c".
    std::u16string format(std::u16string_view pattern, int depth = 0) {
        if (pattern.empty()) {
            pattern = u"c";
        }
        std::size_t i = 0;
        while (i < pattern.size()) {
            i = step(pattern, i, depth);
        }
        return m_out;
    }

private:
    // Handles the run starting at i; returns the index after it.
    std::size_t step(std::u16string_view pattern, std::size_t i, int depth) {
        const char16_t c = pattern[i];
        // Quoted text is copied without its quotes. An unclosed quote runs to the end of the
        // pattern; the returned index is then past the end, which stops the calling loop.
        if (c == u'"' || c == u'\'') {
            const std::size_t end = pattern.find(c, i + 1);
            const std::size_t stop = end == std::u16string_view::npos ? pattern.size() : end;
            m_out += pattern.substr(i + 1, stop - i - 1);
            return stop + 1;
        }
        // The am/pm markers are checked before runs, so their letters are never read as fields.
        if (c == u'a' || c == u'A') {
            return amPm(pattern, i);
        }
        const char16_t letter = platform::asciiLower(c);
        std::size_t end = i + 1;
        // Runs group letters case-insensitively, so "MMm" is one run of three.
        while (end < pattern.size() && platform::asciiLower(pattern[end]) == letter) {
            ++end;
        }
        const int count = static_cast<int>(end - i);
        // A letter with no field is copied by itself, and the next character starts a new run, so
        // "xx" is copied one character at a time.
        if (!field(letter, count, pattern.substr(end), depth)) {
            m_out += c;
            return i + 1;
        }
        return end;
    }

    bool field(char16_t letter, int count, std::u16string_view rest, int depth) {
        const auto& date = m_parts.date;
        const auto& time = m_parts.time;
        switch (letter) {
            case u'y':
                // Two or fewer letters give the last two digits (2024 shows "24"); three or more
                // give four digits.
                m_out += count <= 2 ? number(date.year % 100, 2) : number(date.year, 4);
                break;
            case u'm':
                month(count);
                // The separators below also return early. So in "hh:mm" the flag set by the hour
                // survives the ':' and the m run shows minutes.
                return true;  // keeps the hour flag's own handling
            case u'd':
                day(count, depth);
                break;
            case u'h':
                hour(count, rest);
                return true;
            case u'n':
                m_out += number(time.minute, count >= 2 ? 2 : 1);
                break;
            case u's':
                m_out += number(time.second, count >= 2 ? 2 : 1);
                break;
            case u'z':
                m_out += number(time.millisecond, count >= 2 ? 3 : 1);
                break;
            case u't':
                nested(count == 1 ? shortTimePattern() : m_formats.longTime, depth);
                break;
            case u'c':
                nested(m_formats.shortDate, depth);
                // The long time is appended only when timeOnly of the value is non-zero.
                if (timeOnly(m_value) != 0) {
                    m_out += u' ';
                    nested(m_formats.longTime, depth);
                }
                break;
            case u'/':
                m_out.append(static_cast<std::size_t>(count), m_formats.dateSeparator);
                return true;
            case u':':
                m_out.append(static_cast<std::size_t>(count), m_formats.timeSeparator);
                return true;
            default:
                return false;
        }
        // Every other field clears the flag. Unmatched characters never reach here, so "hh dd mm"
        // shows the month, while "hh mm" shows minutes.
        m_afterHour = false;
        return true;
    }

    void month(int count) {
        // One or two m right after an hour show minutes, padded to the run's length: "h:m" at 9:05
        // gives "9:5".
        if (count <= 2 && m_afterHour) {
            m_out += number(m_parts.time.minute, count);
        } else if (count <= 2) {
            m_out += number(m_parts.date.month, count);
        } else {
            // Three letters give the abbreviation ("Mar"); four or more give the full name.
            const auto name = kLongMonths[static_cast<std::size_t>(m_parts.date.month - 1)];
            m_out += count == 3 ? name.substr(0, 3) : name;
        }
        m_afterHour = false;
    }

    void day(int count, int depth) {
        if (count <= 2) {
            m_out += number(m_parts.date.day, count);
        } else if (count <= 4) {
            const auto name = kLongDays[static_cast<std::size_t>(dayOfWeekIndex())];
            m_out += count == 3 ? name.substr(0, 3) : name;
        } else {  // ddddd and dddddd: the short date (the host gives no long date form)
            nested(m_formats.shortDate, depth);
        }
    }

    void hour(int count, std::u16string_view rest) {
        int h = m_parts.time.hour;
        // The 12-hour clock applies when an am/pm marker appears anywhere later outside quotes:
        // hour 0 shows 12, hour 13 shows 1, and hour 12 stays 12.
        if (hasAmPm(rest)) {
            h = h % 12 == 0 ? 12 : h % 12;
        }
        m_out += number(h, count >= 2 ? 2 : 1);
        m_afterHour = true;
    }

    std::size_t amPm(std::u16string_view pattern, std::size_t i) {
        const bool pm = m_parts.time.hour >= 12;
        if (startsWithIgnoringCase(pattern, i, u"am/pm")) {
            // The two letters of the chosen half are copied from the pattern itself, so at 15:00
            // "am/pm" gives "pm" and "AM/PM" gives "PM".
            m_out += pattern.substr(i + (pm ? 3 : 0), 2);
            return i + 5;
        }
        if (startsWithIgnoringCase(pattern, i, u"a/p")) {
            m_out += pattern[i + (pm ? 2 : 0)];
            return i + 3;
        }
        if (startsWithIgnoringCase(pattern, i, u"ampm")) {
            // Unlike the other two markers, "ampm" always prints upper case.
            m_out += pm ? u"PM" : u"AM";
            return i + 4;
        }
        // An 'a' that starts none of the markers is copied as plain text.
        m_out += pattern[i];
        return i + 1;
    }

    static bool hasAmPm(std::u16string_view rest) {
        char16_t quote = 0;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (quote) {
                // A quote is closed only by the same quote character, so a ' inside double quotes
                // is text.
                quote = rest[i] == quote ? 0 : quote;
            } else if (rest[i] == u'"' || rest[i] == u'\'') {
                quote = rest[i];
            } else if (startsWithIgnoringCase(rest, i, u"am/pm") ||
                       startsWithIgnoringCase(rest, i, u"a/p") ||
                       startsWithIgnoringCase(rest, i, u"ampm")) {
                return true;
            }
        }
        return false;
    }

    void nested(std::u16string_view pattern, int depth) {
        if (depth < 2) {  // the host's patterns hold no c or t, but guard against loops
            // The hour flag is saved and restored so that an hour inside a nested pattern cannot
            // turn an m run of the outer pattern into minutes.
            const bool afterHour = m_afterHour;
            std::size_t i = 0;
            while (i < pattern.size()) {
                i = step(pattern, i, depth + 1);
            }
            m_afterHour = afterHour;
        }
    }

    std::u16string shortTimePattern() const {
        // The long time without its seconds.
        std::u16string pattern = m_formats.longTime;
        // Because of s > 0, a pattern that begins with 's' is kept whole. Otherwise cut is the
        // character just before the first 's', and the erase removes it and the run of s's:
        // "h:nn:ss AM/PM" becomes "h:nn AM/PM". When nothing follows the seconds, the erase runs
        // to the end.
        const auto s = pattern.find(u's');
        if (s != std::u16string::npos && s > 0) {
            const auto cut = pattern.find_last_not_of(u"s", s);
            pattern.erase(cut, pattern.find_first_not_of(u's', s) - cut);
        }
        return pattern;
    }

    int dayOfWeekIndex() const {
        const long long days = daysFromCivil(m_parts.date);
        // The outer "+ 7) % 7" keeps negative day counts in 0..6: a count of 0 gives 6 (Saturday
        // in kLongDays), 1 gives 0 (Sunday), and -1 gives 5 (Friday).
        return static_cast<int>(((days + 6) % 7 + 7) % 7);  // 1899-12-30 was a Saturday
    }

    double m_value;
    platform::LocalDateTime m_parts;
    const platform::LocaleFormats& m_formats;
    std::u16string m_out;
    // hour sets this flag and month reads it; most other fields clear it.
    bool m_afterHour = false;
};

}  // namespace

// Each call builds a new formatter, so its output buffer and hour flag start empty.
std::u16string formatDateTime(std::u16string_view pattern, double value) {
    return DateTimeFormatter(value).format(pattern);
}

}  // namespace tarn::script
