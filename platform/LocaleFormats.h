// The host's date, time and number conventions, from one place so that tests can pin them.
#pragma once

#include <string>

namespace tarn::platform {

struct LocaleFormats {
    // Patterns in the report engine's notation: "yyyy", "mm", "m", "dd", "d", "hh", "h", "nn",
    // "ss".
    std::u16string shortDate = u"yyyy-mm-dd";  // always with a four-digit year
    std::u16string longTime = u"hh:nn:ss";
    char16_t dateSeparator = u'-';
    char16_t timeSeparator = u':';
    char16_t thousandSeparator = u',';
    char16_t decimalSeparator = u'.';
};

// The formats of the current locale (read once); in the C and C.UTF-8 locales the defaults above.
const LocaleFormats& localeFormats();
// Pins the formats until the next call; tests use it to be independent of the machine's locale.
void setLocaleFormatsForTesting(const LocaleFormats& formats);
// Returns to the locale's formats.
void resetLocaleFormats();

}  // namespace tarn::platform
