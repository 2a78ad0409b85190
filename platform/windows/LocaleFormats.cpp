// The host's date, time and number formats on Windows, from the user's locale
// (GetLocaleInfoEx), turned into the report engine's notation.
#include "platform/LocaleFormats.h"

#include <windows.h>

#include <mutex>
#include <optional>
#include <string>

#include "platform/windows/WideText.h"

namespace tarn::platform {
namespace {

std::mutex g_mutex;
std::optional<LocaleFormats> g_pinned;

std::u16string localeText(LCTYPE item) {
    wchar_t buffer[128];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, buffer,
                                       static_cast<int>(std::size(buffer)));
    return length > 1 ? fromWideText(buffer, static_cast<std::size_t>(length - 1)) : u"";
}

// One run of a Windows picture letter ("dd", "MMM", "HH") in the engine's notation; nullopt
// for forms the engine does not write (day and month names, eras).
std::optional<std::u16string> engineField(char16_t letter, std::size_t run) {
    switch (letter) {
        case u'd':
            return run <= 2 ? std::optional<std::u16string>(run == 1 ? u"d" : u"dd") : std::nullopt;
        case u'M':
            return run <= 2 ? std::optional<std::u16string>(run == 1 ? u"m" : u"mm") : std::nullopt;
        case u'y':
            return u"yyyy";  // the short date always shows four digits of the year
        case u'h':
        case u'H':
            return run == 1 ? u"h" : u"hh";  // the engine writes 24-hour times
        case u'm':
            return run == 1 ? u"n" : u"nn";
        case u's':
            return run == 1 ? u"s" : u"ss";
        case u't':
            return u"";  // no AM/PM marker with 24-hour times
        default:
            return std::nullopt;
    }
}

// Converts a Windows date or time picture ("M/d/yyyy", "HH:mm:ss", "h:mm:ss tt"); the first
// literal character becomes the separator. nullopt when the picture has forms we cannot write.
std::optional<std::u16string> convertPicture(std::u16string_view picture, char16_t& separator) {
    std::u16string out;
    bool haveSeparator = false;
    for (std::size_t i = 0; i < picture.size();) {
        const char16_t c = picture[i];
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) {
            ++run;
        }
        if (c == u'\'') {  // quoted text: dropped, engine patterns cannot quote
            const std::size_t end = picture.find(u'\'', i + 1);
            i = end == std::u16string_view::npos ? picture.size() : end + 1;
            continue;
        }
        if (const auto field = engineField(c, run)) {
            out += *field;
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            return std::nullopt;
        } else {
            if (!haveSeparator && c != u' ') {
                separator = c;
                haveSeparator = true;
            }
            out.append(run, c);
        }
        i += run;
    }
    while (!out.empty() && out.back() == u' ') {
        out.pop_back();  // left by a dropped AM/PM marker
    }
    return out;
}

LocaleFormats readLocale() {
    LocaleFormats formats;
    char16_t dateSeparator = formats.dateSeparator;
    const auto date = convertPicture(localeText(LOCALE_SSHORTDATE), dateSeparator);
    if (date && date->find(u"yyyy") != std::u16string::npos && date->find(u'd') != date->npos) {
        formats.shortDate = *date;
        formats.dateSeparator = dateSeparator;
    }
    char16_t timeSeparator = formats.timeSeparator;
    const auto time = convertPicture(localeText(LOCALE_STIMEFORMAT), timeSeparator);
    if (time && time->find(u'h') != std::u16string::npos) {
        formats.longTime = *time;
        formats.timeSeparator = timeSeparator;
    }
    const std::u16string decimal = localeText(LOCALE_SDECIMAL);
    const std::u16string thousands = localeText(LOCALE_STHOUSAND);
    if (decimal.size() == 1) {
        formats.decimalSeparator = decimal[0];
    }
    formats.thousandSeparator = thousands.size() == 1 ? thousands[0] : u',';
    if (formats.thousandSeparator == formats.decimalSeparator) {
        formats.thousandSeparator = u',';
    }
    return formats;
}

}  // namespace

const LocaleFormats& localeFormats() {
    static const LocaleFormats fromLocale = readLocale();
    std::lock_guard lock(g_mutex);
    return g_pinned ? *g_pinned : fromLocale;
}

void setLocaleFormatsForTesting(const LocaleFormats& formats) {
    std::lock_guard lock(g_mutex);
    g_pinned = formats;
}

void resetLocaleFormats() {
    std::lock_guard lock(g_mutex);
    g_pinned.reset();
}

}  // namespace tarn::platform
