// Formats date-times by Jalali patterns.
#include "engine/report/JalaliDateFormat.h"

#include <array>
#include <cmath>

#include "engine/value/DateTimeValue.h"
#include "engine/value/JalaliDate.h"

namespace tarn::engine {
namespace {

// Indexed by month - 1, so month 1 gives the first name.
constexpr std::array<std::u16string_view, 12> kMonthNames{
    u"فروردین", u"اردیبهشت", u"خرداد", u"تیر", u"مرداد", u"شهریور",
    u"مهر",     u"آبان",     u"آذر",   u"دی",  u"بهمن",  u"اسفند"};
// Indexed directly by the weekday number, so weekday 0 gives the first name.
constexpr std::array<std::u16string_view, 7> kWeekdayNames{
    u"شنبه", u"یکشنبه", u"دوشنبه", u"سه‌شنبه", u"چهارشنبه", u"پنجشنبه", u"جمعه"};

// Pads with zeros up to `width` and never cuts. number(7, 2) gives "07", and number(2026, 2) gives
// "2026".
std::u16string number(int value, int width) {
    std::u16string digits;
    for (const char c : std::to_string(value)) {
        digits += static_cast<char16_t>(c);
    }
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), u'0');
    }
    return digits;
}

// Only ASCII letters are lowered, so "YYYY" and "yyyy" read the same and any other character stays
// as it is.
char16_t lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// How many times the pattern repeats its letter at `at`.
std::size_t runAt(std::u16string_view pattern, std::size_t at) {
    std::size_t end = at;
    // The letters are compared without case, so "yYyy" is one run of four.
    while (end < pattern.size() && lower(pattern[end]) == lower(pattern[at])) {
        ++end;
    }
    return end - at;
}

struct DateFields {
    script::JalaliDate date;
    int weekday;
    platform::CivilTime time;
};

// The text a run of one letter stands for; empty when the letter is not a pattern letter.
std::u16string fieldText(char16_t letter, std::size_t run, const DateFields& fields) {
    switch (letter) {
        case u'y':
            // Any run shorter than four gives the last two digits, so "y" and "yy" both print 1405
            // as "05".
            return run >= 4 ? number(fields.date.year, 4) : number(fields.date.year % 100, 2);
        case u'm':
            // A run of three already gives the name. "m" is unpadded and "mm" is padded to two
            // digits.
            return run >= 3 ? std::u16string(kMonthNames[fields.date.month - 1])
                            : number(fields.date.month, static_cast<int>(run));
        case u'd':
            return run >= 3 ? std::u16string(kWeekdayNames[fields.weekday])
                            : number(fields.date.day, static_cast<int>(run));
        case u'h':
            // The run length is the width, so "hhh" prints 9 as "009".
            return number(fields.time.hour, static_cast<int>(run));
        case u'n':
            return number(fields.time.minute, static_cast<int>(run));
        case u's':
            return number(fields.time.second, static_cast<int>(run));
        default:
            // An empty result makes the caller copy the run unchanged.
            return {};
    }
}

}  // namespace

bool isJalaliPattern(std::u16string_view formatStr) {
    return formatStr.substr(0, kJalaliPatternPrefix.size()) == kJalaliPatternPrefix;
}

std::u16string formatJalaliDate(std::u16string_view formatStr, double dateTime) {
    // Without the prefix, the whole string is used as the pattern.
    const std::u16string_view pattern =
        isJalaliPattern(formatStr) ? formatStr.substr(kJalaliPatternPrefix.size()) : formatStr;
    // `floor` takes negative fractional dates to the earlier day, so -1.5 gives day -2. The time
    // of day comes separately from `decodeDateTime`.
    const auto days = static_cast<long long>(std::floor(dateTime));
    const DateFields fields{script::jalaliFromDays(days), script::jalaliWeekday(days),
                            script::decodeDateTime(dateTime).time};
    std::u16string out;
    for (std::size_t at = 0; at < pattern.size();) {
        const char16_t c = pattern[at];
        // A quote closes only at the same quote character, and an unclosed quote runs to the end.
        // Two quotes in a row give nothing, so a quote character itself cannot be printed.
        if (c == u'\'' || c == u'"') {
            const auto close = pattern.find(c, at + 1);
            const auto end = close == std::u16string_view::npos ? pattern.size() : close;
            out += pattern.substr(at + 1, end - at - 1);
            at = end + 1;
            continue;
        }
        const std::size_t run = runAt(pattern, at);
        const std::u16string part = fieldText(lower(c), run, fields);
        // Runs of letters that are not pattern letters, and other characters such as "/", are
        // copied as they stand.
        out += part.empty() ? std::u16string(pattern.substr(at, run)) : part;
        at += run;
    }
    return out;
}

}  // namespace tarn::engine
