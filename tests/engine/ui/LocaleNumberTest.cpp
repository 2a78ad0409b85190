// Typed numbers in the Persian and the English locale: the locale's own digits and decimal
// sign, ASCII with a point, and text that must be refused rather than read as another number.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/LocaleNumber.h"

namespace tarn::ui {
namespace {

struct TypedNumber {
    const char* locale;
    const char16_t* text;
    std::optional<double> expected;  // nothing: refused
};

TEST(LocaleNumberTest, ReadsTheLocaleDigitsAndDecimalSignsAndRefusesTheRest) {
    const TypedNumber cases[] = {
        {"fa_IR", u"12.5", 12.5},
        {"fa_IR", u"12\u066B5", 12.5},                 // Persian decimal sign
        {"fa_IR", u"\u06F1\u06F2\u066B\u06F5", 12.5},  // Persian digits
        {"fa_IR", u"\u0661\u0662.\u0665", 12.5},       // Arabic-Indic digits, point
        {"fa_IR", u"\u200E\u2212\u06F3", -3},          // as the locale writes a negative
        {"fa_IR", u" 7 ", 7},
        {"fa_IR", u"12,5", std::nullopt},
        {"fa_IR", u"12\u066C500", std::nullopt},  // Persian thousands separator
        {"fa_IR", u"1.2.3", std::nullopt},
        {"fa_IR", u"12a", std::nullopt},
        {"fa_IR", u"-", std::nullopt},
        {"fa_IR", u"", std::nullopt},
        {"en_US", u"12.5", 12.5},
        {"en_US", u"-0.25", -0.25},
        {"en_US", u"+4", 4},
        {"en_US", u"\u06F1\u06F2\u066B\u06F5", 12.5},
        {"en_US", u"1,234.5", std::nullopt},
        {"en_US", u"12,5", std::nullopt},
        {"en_US", u"1e3", std::nullopt},
        {"de_DE", u"12,5", 12.5},  // where the comma is the decimal sign
        {"de_DE", u"12.5", 12.5},
    };
    for (const TypedNumber& row : cases) {
        const QString text = QString::fromUtf16(row.text);
        const std::optional<double> read = parseLocaleNumber(text, QLocale(row.locale));
        EXPECT_EQ(read, row.expected) << row.locale << " \"" << text.toStdString() << "\"";
    }
}

TEST(LocaleNumberTest, TextOnItsWayToANumberIsPartial) {
    const QLocale persian("fa_IR");
    for (const char16_t* text : {u"", u"-", u"12.", u"\u06F1\u066B", u"\u2212"}) {
        EXPECT_TRUE(isPartialLocaleNumber(QString::fromUtf16(text), persian))
            << QString::fromUtf16(text).toStdString();
    }
    for (const char16_t* text : {u"1.2.", u"x", u"1-"}) {
        EXPECT_FALSE(isPartialLocaleNumber(QString::fromUtf16(text), persian))
            << QString::fromUtf16(text).toStdString();
    }
}

}  // namespace
}  // namespace tarn::ui
