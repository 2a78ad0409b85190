// The host's date, time and number formats on Linux, read from the environment's locale.
#include "platform/LocaleFormats.h"

#include <langinfo.h>
#include <locale.h>

#include <mutex>
#include <optional>
#include <string>

#include "platform/TextCodec.h"

namespace tarn::platform {
namespace {

std::mutex g_mutex;
std::optional<LocaleFormats> g_pinned;

// Turns a strftime date format ("%m/%d/%y", "%d.%m.%Y") into the engine's notation with a
// four-digit year; the separator is the first non-field character.
void applyDateFormat(LocaleFormats& formats, const std::string& fmt) {
    std::u16string pattern;
    std::optional<char16_t> separator;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == '%' && i + 1 < fmt.size()) {
            const char c = fmt[++i];
            if (c == 'd' || c == 'e') {
                pattern += u"dd";
            } else if (c == 'm') {
                pattern += u"mm";
            } else if (c == 'y' || c == 'Y' || c == 'C') {
                pattern += u"yyyy";
            } else {
                return;  // a form we do not take apart: keep the default
            }
        } else if (fmt[i] != ' ' || !pattern.empty()) {
            if (!separator) {
                separator = static_cast<char16_t>(static_cast<unsigned char>(fmt[i]));
            }
            pattern += static_cast<char16_t>(static_cast<unsigned char>(fmt[i]));
        }
    }
    if (pattern.find(u"dd") == std::u16string::npos ||
        pattern.find(u"yyyy") == std::u16string::npos) {
        return;
    }
    formats.shortDate = pattern;
    if (separator) {
        formats.dateSeparator = *separator;
    }
}

LocaleFormats readLocale() {
    LocaleFormats formats;  // the C locale's
    locale_t loc = newlocale(LC_TIME_MASK | LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) {
        return formats;
    }
    const std::string dateFormat = nl_langinfo_l(D_FMT, loc);
    // The C and C.UTF-8 locales define no real short date: keep yyyy-mm-dd.
    if (dateFormat != "%m/%d/%y") {
        applyDateFormat(formats, dateFormat);
    }
    const std::u16string decimal = utf8ToUtf16(nl_langinfo_l(RADIXCHAR, loc));
    const std::u16string thousands = utf8ToUtf16(nl_langinfo_l(THOUSEP, loc));
    if (decimal.size() == 1) {
        formats.decimalSeparator = decimal[0];
    }
    // A locale that gives no thousands separator gets ','.
    formats.thousandSeparator = thousands.size() == 1 ? thousands[0] : u',';
    if (formats.thousandSeparator == formats.decimalSeparator) {
        formats.thousandSeparator = u',';
    }
    freelocale(loc);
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
