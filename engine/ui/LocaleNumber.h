// Numbers as a user types them into the designer (in the locale's digits and decimal sign, or
// in ASCII digits with a point, whatever the locale) and as the windows show them.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace tarn::ui {

// The number the text spells, or nothing when it spells none. Accepted: ASCII, Arabic-Indic
// and Persian digits; "." and the locale's decimal sign (Persian "٫") as the decimal sign, at
// most one; a leading "-", "+" or "−"; blanks and direction marks around the number. Group
// separators are refused rather than guessed at: "1,5" is 1.5 in one locale and 15 in another.
std::optional<double> parseLocaleNumber(const QString& text, const QLocale& locale);

// A number as the windows show it: in the locale's digits and decimal sign, without group
// separators (a line number, a zoom, a ruler's mark); decimals < 0: as many as it needs.
QString localeNumberText(double value, int decimals = -1);

// Whether the text may still become a number as more is typed ("", "-", "12.").
bool isPartialLocaleNumber(const QString& text, const QLocale& locale);

}  // namespace tarn::ui
