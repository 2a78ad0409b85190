// Reading typed numbers in any of the digit sets and decimal signs a Persian or English user
// has at hand.
#include "engine/ui/LocaleNumber.h"

#include <string>

namespace tarn::ui {
namespace {

// The digit's value, or -1 when the character is no digit of the three sets.
int digitValue(char16_t character) {
    if (character >= u'0' && character <= u'9') {
        return character - u'0';
    }
    if (character >= u'\u0660' && character <= u'\u0669') {  // Arabic-Indic
        return character - u'\u0660';
    }
    if (character >= u'\u06F0' && character <= u'\u06F9') {  // Persian
        return character - u'\u06F0';
    }
    return -1;
}

bool isDirectionMark(char16_t character) {
    return character == u'\u200E' || character == u'\u200F' || character == u'\u061C' ||
           (character >= u'\u202A' && character <= u'\u202E');
}

bool isDecimalSign(const QString& text, qsizetype at, const QLocale& locale) {
    const char16_t character = text.at(at).unicode();
    return character == u'.' || character == u'\u066B' ||
           text.sliced(at).startsWith(locale.decimalPoint());
}

bool isSign(char16_t character) {
    return character == u'-' || character == u'+' || character == u'\u2212';
}

// The text as ASCII ("-12.5"), the marks and blanks around it gone; empty when a character
// is none of digit, sign (leading only) and one decimal sign.
std::optional<std::string> asciiNumber(const QString& typed, const QLocale& locale) {
    QString text;
    for (QChar character : typed) {
        if (!isDirectionMark(character.unicode())) {
            text.append(character);
        }
    }
    text = text.trimmed();
    std::string ascii;
    bool decimal = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t character = text.at(at).unicode();
        if (const int digit = digitValue(character); digit >= 0) {
            ascii.push_back(static_cast<char>('0' + digit));
        } else if (at == 0 && isSign(character)) {
            ascii.push_back(character == u'+' ? '+' : '-');
        } else if (!decimal && isDecimalSign(text, at, locale)) {
            decimal = true;
            ascii.push_back('.');
            at +=
                character == u'.' || character == u'\u066B' ? 0 : locale.decimalPoint().size() - 1;
        } else {
            return std::nullopt;
        }
    }
    return ascii;
}

}  // namespace

std::optional<double> parseLocaleNumber(const QString& text, const QLocale& locale) {
    const std::optional<std::string> ascii = asciiNumber(text, locale);
    if (!ascii || ascii->find_first_of("0123456789") == std::string::npos) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = QByteArray::fromStdString(*ascii).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString localeNumberText(double value, int decimals) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals < 0 ? QLocale::FloatingPointShortest : decimals);
}

bool isPartialLocaleNumber(const QString& text, const QLocale& locale) {
    return asciiNumber(text, locale).has_value();
}

}  // namespace tarn::ui
