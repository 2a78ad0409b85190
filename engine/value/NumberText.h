// Numbers as text, both ways, with the original run-time library's rules: what counts as an
// integer or a floating-point text, and the general format of FloatToStr.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarn::script {

// Blanks and control characters (code <= 32), as Trim and the number readers skip them.
bool isBlank(char16_t c) noexcept;

// An integer text: leading blanks, optional sign, decimal digits or "$"/"0x" hexadecimal.
// Trailing blanks only when allowed (StrToInt refuses them, variant conversion allows them).
// nullopt when the text is no integer or does not fit in 64 bits.
std::optional<std::int64_t> parseIntegerText(std::u16string_view text, bool allowTrailingBlanks);
// The same, limited to 32 bits (hexadecimal up to $FFFFFFFF wraps, as the original does).
std::optional<std::int32_t> parseInt32Text(std::u16string_view text, bool allowTrailingBlanks);
// A floating-point text: blanks around it, optional sign, digits with '.' or the locale's
// decimal separator, optional exponent. nullopt otherwise.
std::optional<double> parseFloatText(std::u16string_view text);

// Round half to even (the original's Round and its variant conversions).
double roundHalfEven(double value) noexcept;
// Round half away from zero.
double roundHalfAway(double value) noexcept;

// The decimal digits of a finite, non-negative value rounded to `precision` significant digits:
// digits without trailing zeros ("0" ... ) and the exponent such that value = 0.DIGITS * 10^exp.
// Zero gives digits "" and exponent 0.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};
DecimalDigits decimalDigits(double value, int precision);
// Rounds a digit string half away from zero so that at most `keep` digits remain (keep may be
// zero or negative: then the value rounds to zero or to one unit of the next place).
void roundDigits(DecimalDigits& number, int keep);

// FloatToStr and the general format: `precision` significant digits, fixed notation unless the
// exponent is too large or too small, then "1.5E-7" style. Uses the locale's decimal separator.
std::u16string formatFloatGeneral(double value, int precision = 15);
// A double in fixed notation with `decimals` places, optional thousands separators, locale
// decimal separator; rounding half away from zero on the 15-digit decimal value.
std::u16string formatFloatFixed(double value, int decimals, bool thousands);
// Scientific "d.dddE+ddd": `precision` significant digits, at least `exponentDigits` digits.
std::u16string formatFloatExponent(double value, int precision, int exponentDigits);

std::u16string asciiToText(std::string_view ascii);

}  // namespace tarn::script
