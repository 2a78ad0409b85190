// Reading and writing numbers as text by the original run-time library's rules.
#include "engine/value/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/LocaleFormats.h"

namespace tarn::script {
namespace {

// The parsed integer before any range check: an unsigned magnitude and a separate sign, so each
// caller applies its own limits, and a hex flag because hexadecimal values are range-checked and
// wrapped differently from decimal ones.
struct IntegerScan {
    std::uint64_t magnitude = 0;
    bool negative = false;
    bool hex = false;
};

// Any character that is no hexadecimal digit gives -1, which scanInteger takes as the end of the
// digits.
int hexDigitValue(char16_t c) noexcept {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// Returns the index of the first non-blank at or after i, or text.size() when only blanks remain.
std::size_t skipBlanks(std::u16string_view text, std::size_t i) noexcept {
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    return i;
}

// Scans sign, "$"/"0x" prefix and digits; nullopt on bad syntax or more than 64 bits.
std::optional<IntegerScan> scanInteger(std::u16string_view text, bool allowTrailingBlanks) {
    IntegerScan scan;
    std::size_t i = skipBlanks(text, 0);
    // The sign comes before the prefix, so "-$FF" and "-0x10" are read, but "$-1" fails because
    // '-' is no digit and the firstDigit check below finds none.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        scan.negative = text[i] == u'-';
        ++i;
    }
    if (i < text.size() && text[i] == u'$') {
        scan.hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        // The i + 1 bound lets a lone "0" parse as decimal zero; "0x" with nothing after it takes
        // the prefix and then fails at the firstDigit check.
        scan.hex = true;
        i += 2;
    }
    const std::uint64_t base = scan.hex ? 16 : 10;
    const std::size_t firstDigit = i;
    for (; i < text.size(); ++i) {
        const int digit = scan.hex ? hexDigitValue(text[i])
                                   : (text[i] >= u'0' && text[i] <= u'9' ? text[i] - u'0' : -1);
        if (digit < 0) {
            break;
        }
        // Exact test for magnitude * base + digit <= max: integer division floors, so for base 10,
        // magnitude 1844674407370955161 passes with digit 5 (giving the maximum ...615) and fails
        // with digit 6.
        if (scan.magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / base) {
            return std::nullopt;
        }
        scan.magnitude = scan.magnitude * base + static_cast<std::uint64_t>(digit);
    }
    // No digits at all, as in "", "-", "$" or "0x", is no integer.
    if (i == firstDigit) {
        return std::nullopt;
    }
    if (allowTrailingBlanks) {
        i = skipBlanks(text, i);
    }
    // Without trailing-blank allowance "12 " fails here, as does any non-digit tail such as "12a".
    if (i != text.size()) {
        return std::nullopt;
    }
    return scan;
}

}  // namespace

// Covers every code unit up to U+0020, including NUL, tab, CR and LF.
bool isBlank(char16_t c) noexcept {
    return c <= u' ';
}

std::optional<std::int64_t> parseIntegerText(std::u16string_view text, bool allowTrailingBlanks) {
    const auto scan = scanInteger(text, allowTrailingBlanks);
    if (!scan) {
        return std::nullopt;
    }
    // 2^63: a negative magnitude may reach it (INT64_MIN), a positive one only 2^63 - 1.
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    if (scan->hex) {  // hexadecimal covers the full 64 bits and wraps, as the original does
        const auto bits = static_cast<std::int64_t>(scan->magnitude);
        // The hex magnitude is taken as 64-bit two's complement: "$FFFFFFFFFFFFFFFF" gives -1, and
        // "-$1" gives -1 through the unsigned 0 - magnitude.
        return scan->negative ? static_cast<std::int64_t>(0 - scan->magnitude) : bits;
    }
    if (scan->magnitude > (scan->negative ? kLimit : kLimit - 1)) {
        return std::nullopt;
    }
    if (scan->negative) {
        // Negating in unsigned arithmetic lets magnitude 2^63 become INT64_MIN without signed
        // overflow.
        return static_cast<std::int64_t>(0 - scan->magnitude);
    }
    return static_cast<std::int64_t>(scan->magnitude);
}

std::optional<std::int32_t> parseInt32Text(std::u16string_view text, bool allowTrailingBlanks) {
    const auto scan = scanInteger(text, allowTrailingBlanks);
    if (!scan) {
        return std::nullopt;
    }
    if (scan->hex) {
        // Hexadecimal up to 32 bits is reinterpreted: "$FFFFFFFF" gives -1, "$80000000" gives
        // INT32_MIN, and "$100000000" is refused.
        if (scan->magnitude > 0xFFFFFFFFu) {
            return std::nullopt;
        }
        const auto bits = static_cast<std::uint32_t>(scan->magnitude);
        return static_cast<std::int32_t>(scan->negative ? 0u - bits : bits);
    }
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
    if (scan->magnitude > (scan->negative ? kLimit : kLimit - 1)) {
        return std::nullopt;
    }
    // The magnitude is at most 2^31 here, so negating it in 64 bits cannot overflow and -2^31
    // converts exactly to int32.
    const auto magnitude = static_cast<std::int64_t>(scan->magnitude);
    return static_cast<std::int32_t>(scan->negative ? -magnitude : magnitude);
}

std::optional<double> parseFloatText(std::u16string_view text) {
    // Both '.' and the locale's separator are accepted as the decimal point.
    const char16_t localeSeparator = platform::localeFormats().decimalSeparator;
    std::size_t i = skipBlanks(text, 0);
    std::size_t end = text.size();
    while (end > i && isBlank(text[end - 1])) {
        --end;
    }
    // A plain text for from_chars: digits, '.' whatever separator was typed, and the exponent; the
    // sign stays out and is applied at the end, so "-0" gives negative zero.
    std::string ascii;
    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int mantissaDigits = 0;
    bool seenPoint = false;
    // At most one point is taken; a second one ends the loop and is then refused at the i != end
    // check, as in "1.2.3". ".5" and "5." are read, "." alone is not.
    for (; i < end; ++i) {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            ascii += static_cast<char>(c);
            ++mantissaDigits;
        } else if (!seenPoint && (c == u'.' || c == localeSeparator)) {
            ascii += '.';
            seenPoint = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            ascii += static_cast<char>(text[i]);
            ++i;
        }
        const std::size_t firstDigit = i;
        for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            ascii += static_cast<char>(text[i]);
        }
        // An exponent mark needs at least one digit: "1e" and "1e+" are refused.
        if (i == firstDigit) {
            return std::nullopt;
        }
    }
    if (i != end) {
        return std::nullopt;
    }
    double value = 0;
    const auto [ptr, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // from_chars reports underflow and overflow alike; only a '-' right after the 'e' turns the
    // result to zero, so "1e-400" gives 0 and "1e400" gives nullopt.
    if (error == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is no valid number.
        const auto e = ascii.find('e');
        if (e == std::string::npos || ascii[e + 1] != '-') {
            return std::nullopt;
        }
        value = 0;
    } else if (error != std::errc() || ptr != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, fraction 0.5, odd)
// gives -2.
double roundHalfEven(double value) noexcept {
    double result = std::floor(value);
    const double fraction = value - result;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(result, 2.0) != 0.0)) {
        result += 1.0;
    }
    return result;
}

// std::round takes halves away from zero: 2.5 gives 3, -2.5 gives -3.
double roundHalfAway(double value) noexcept {
    return std::round(value);
}

DecimalDigits decimalDigits(double value, int precision) {
    DecimalDigits number;
    if (value == 0 || !std::isfinite(value)) {
        return number;
    }
    char buffer[64];
    // Scientific with precision - 1 fraction digits yields exactly precision significant digits:
    // 1234.5 at precision 3 prints "1.23e+03", giving digits "123" and exponent 4.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, precision - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            number.digits += c;
        }
    }
    int exponent = 0;
    const auto exponentText = text.substr(e + 1);
    // to_chars writes "e+03" for non-negative exponents and from_chars refuses a leading '+', so
    // it is skipped.
    const char* first = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(first, exponentText.data() + exponentText.size(), exponent);
    // Shifts from d.ddd × 10^e to 0.dddd × 10^(e+1).
    number.exponent = exponent + 1;
    // 100 at precision 15 prints "1.00000000000000e+02" and leaves digits "1", exponent 3.
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    return number;
}

void roundDigits(DecimalDigits& number, int keep) {
    if (keep >= static_cast<int>(number.digits.size())) {
        return;
    }
    // A negative keep never rounds up and clears all digits, giving zero. Example: "12345" with
    // exponent 3 (123.45) and keep 4 looks at '5', keeps "1234" and rounds it to "1235".
    const bool roundUp = keep >= 0 && number.digits[static_cast<std::size_t>(keep)] >= '5';
    number.digits.resize(static_cast<std::size_t>(std::max(keep, 0)));
    if (roundUp) {
        std::size_t i = number.digits.size();
        // Carry through nines: "9996" with keep 3 becomes "000", then "1000" with the exponent
        // raised by one, which the trim below reduces to "1".
        while (i > 0 && number.digits[i - 1] == '9') {
            number.digits[--i] = '0';
        }
        if (i == 0) {
            number.digits.insert(number.digits.begin(), '1');
            ++number.exponent;
        } else {
            ++number.digits[i - 1];
        }
    }
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    // An empty digit string gets exponent 0, the same form decimalDigits gives for zero.
    if (number.digits.empty()) {
        number.exponent = 0;
    }
}

namespace {

// Only called for non-finite values, so anything not NaN is an infinity.
std::u16string specialFloatText(double value) {
    if (std::isnan(value)) {
        return u"NAN";
    }
    return value < 0 ? u"-INF" : u"INF";
}

// Exponent 5 with alwaysSign and minDigits 3 gives "+005"; a negative exponent always gets '-'.
void appendExponent(std::u16string& out, int exponent, bool alwaysSign, int minDigits) {
    if (exponent < 0) {
        out += u'-';
    } else if (alwaysSign) {
        out += u'+';
    }
    std::u16string digits = asciiToText(std::to_string(std::abs(exponent)));
    if (static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), u'0');
    }
    out += digits;
}

// Positions outside the stored digits read as '0', supplying the trailing zeros decimalDigits
// dropped and the leading zeros of small values.
char16_t digitAt(const DecimalDigits& number, int position) {
    return position >= 0 && position < static_cast<int>(number.digits.size())
               ? static_cast<char16_t>(number.digits[static_cast<std::size_t>(position)])
               : u'0';
}

}  // namespace

// Widens each byte to one char16_t; meant for ASCII text.
std::u16string asciiToText(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

std::u16string formatFloatGeneral(double value, int precision) {
    if (!std::isfinite(value)) {
        return specialFloatText(value);
    }
    const DecimalDigits number = decimalDigits(std::fabs(value), precision);
    // Only zero has no digits here, so both +0 and -0 print "0".
    if (number.digits.empty()) {
        return u"0";
    }
    const char16_t point = platform::localeFormats().decimalSeparator;
    std::u16string out = value < 0 ? u"-" : u"";
    const int count = static_cast<int>(number.digits.size());
    // With precision 15, 1e15 (exponent 16) prints "1E15" and 0.00001 (exponent -4) prints "1E-5",
    // while 0.0001 (exponent -3) stays fixed as "0.0001".
    if (number.exponent > precision || number.exponent < -3) {
        out += digitAt(number, 0);
        if (count > 1) {
            out += point;
            out += asciiToText(std::string_view(number.digits).substr(1));
        }
        out += u'E';
        appendExponent(out, number.exponent - 1, false, 0);
        return out;
    }
    if (number.exponent <= 0) {
        out += u'0';
        out += point;
        out.append(static_cast<std::size_t>(-number.exponent), u'0');
        out += asciiToText(number.digits);
        return out;
    }
    // 1200 has digits "12" and exponent 4; digitAt pads the missing places to give "1200".
    for (int i = 0; i < number.exponent; ++i) {
        out += digitAt(number, i);
    }
    if (count > number.exponent) {
        out += point;
        out += asciiToText(
            std::string_view(number.digits).substr(static_cast<std::size_t>(number.exponent)));
    }
    return out;
}

std::u16string formatFloatFixed(double value, int decimals, bool thousands) {
    if (!std::isfinite(value)) {
        return specialFloatText(value);
    }
    // Rounding works on the 15-digit decimal text, not the binary value: 2.345 becomes "2345" with
    // exponent 1, keep is 3, the '5' rounds up and the result is "2.35".
    DecimalDigits number = decimalDigits(std::fabs(value), 15);
    roundDigits(number, number.exponent + decimals);
    const auto& formats = platform::localeFormats();
    // The sign is dropped when rounding leaves zero: -0.004 with two decimals prints "0.00".
    std::u16string out = value < 0 && !number.digits.empty() ? u"-" : u"";
    if (number.exponent <= 0) {
        out += u'0';
    }
    for (int i = 0; i < number.exponent; ++i) {
        out += digitAt(number, i);
        const int remaining = number.exponent - 1 - i;
        // A separator goes before each group of three remaining integer digits: 1234567 prints as
        // 1,234,567 with a comma as the locale's separator.
        if (thousands && remaining > 0 && remaining % 3 == 0) {
            out += formats.thousandSeparator;
        }
    }
    if (decimals > 0) {
        out += formats.decimalSeparator;
        for (int i = 0; i < decimals; ++i) {
            // Fraction places start at position exponent; 0.05 has digits "5" and exponent -1, so
            // two places read positions -1 and 0 and print "0.05".
            out += digitAt(number, number.exponent + i);
        }
    }
    return out;
}

std::u16string formatFloatExponent(double value, int precision, int exponentDigits) {
    if (!std::isfinite(value)) {
        return specialFloatText(value);
    }
    const DecimalDigits number = decimalDigits(std::fabs(value), precision);
    std::u16string out = value < 0 && !number.digits.empty() ? u"-" : u"";
    // Always exactly precision mantissa digits, zero-padded: 1500 at precision 3 with
    // exponentDigits 2 prints "1.50E+03"; zero prints zeros with exponent "+00...".
    out += digitAt(number, 0);
    if (precision > 1) {
        out += platform::localeFormats().decimalSeparator;
        for (int i = 1; i < precision; ++i) {
            out += digitAt(number, i);
        }
    }
    out += u'E';
    appendExponent(out, number.digits.empty() ? 0 : number.exponent - 1, true, exponentDigits);
    return out;
}

}  // namespace tarn::script
