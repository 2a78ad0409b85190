// Built-in conversions: the texts of numbers and dates both ways, with the original's error
// texts ("'abc' is not a valid integer value"), and the Format family.
#include "engine/builtins/ConvertFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/builtins/FormatDateTime.h"
#include "engine/builtins/FormatFloat.h"
#include "engine/builtins/FormatText.h"
#include "engine/value/DateTimeValue.h"
#include "engine/value/ExceptionClasses.h"
#include "engine/value/NumberText.h"
#include "engine/value/ScriptError.h"
#include "platform/DateText.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

// Throws a ConvertError that quotes the input as UTF-8. For example, text abc with what set to
// "integer value" gives 'abc' is not a valid integer value. Being noreturn, it can end the parsing
// functions below without a return statement.
[[noreturn]] void notValid(const std::u16string& text, const char* what) {
    throw ScriptError(exception_class::kConvertError,
                      "'" + platform::utf16ToUtf8(text) + "' is not a valid " + what);
}

// Parses the text in the host's short date format, then encodes the parts as a day count. The
// result is empty if the text does not parse or if tryEncodeDate rejects the parts.
std::optional<double> dateFromText(std::u16string_view text) {
    const auto date = platform::parseShortDate(text);
    return date ? tryEncodeDate(*date) : std::nullopt;
}

// Works like dateFromText but for a time of day: parseTime, then tryEncodeTime, empty on either
// failure.
std::optional<double> timeFromText(std::u16string_view text) {
    const auto time = platform::parseTime(text);
    return time ? tryEncodeTime(*time) : std::nullopt;
}

}  // namespace

// Converts through Int64, so an Int64 argument keeps all its digits; std::to_string writes ASCII
// with a leading minus for negatives.
Value intToStrFunction(BuiltinContext&, std::span<Value> args) {
    return Value(asciiToText(std::to_string(args[0].toInt64())));
}

Value strToIntFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string text = args[0].toText();
    // Only text that parseInt32Text accepts gives a value; anything else ends in the ConvertError
    // below.
    if (const auto v = parseInt32Text(text, false)) {
        return Value(*v);
    }
    notValid(text, "integer value");
}

Value strToIntDefFunction(BuiltinContext&, std::span<Value> args) {
    const auto v = parseInt32Text(args[0].toText(), false);
    // Never throws for bad text; it falls back to the second argument converted to a 32-bit
    // integer.
    return v ? Value(*v) : Value(args[1].toInt32());
}

Value floatToStrFunction(BuiltinContext&, std::span<Value> args) {
    return Value(formatFloatGeneral(args[0].toDouble()));
}

Value strToFloatFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string text = args[0].toText();
    if (const auto v = parseFloatText(text)) {
        return Value(*v);
    }
    notValid(text, "floating point value");
}

Value varToStrFunction(BuiltinContext&, std::span<Value> args) {
    return Value(args[0].toText());
}

Value dateToStrFunction(BuiltinContext&, std::span<Value> args) {
    // Decodes the day-count value into calendar parts and formats only the date part, in the
    // host's short date format.
    return Value(platform::formatShortDate(decodeDateTime(args[0].toDateTime()).date));
}

Value timeToStrFunction(BuiltinContext&, std::span<Value> args) {
    // Formats only the time part of the decoded value, in the host's long time format.
    return Value(platform::formatLongTime(decodeDateTime(args[0].toDateTime()).time));
}

Value dateTimeToStrFunction(BuiltinContext&, std::span<Value> args) {
    return Value(platform::formatDateTime(decodeDateTime(args[0].toDateTime())));
}

Value strToDateFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string text = args[0].toText();
    if (const auto v = dateFromText(text)) {
        return Value::dateTime(*v);
    }
    notValid(text, "date");
}

Value strToTimeFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string text = args[0].toText();
    if (const auto v = timeFromText(text)) {
        return Value::dateTime(*v);
    }
    notValid(text, "time");
}

Value strToDateTimeFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string text = args[0].toText();
    if (const auto v = parseDateTimeText(text)) {
        return Value::dateTime(*v);
    }
    notValid(text, "date and time");
}

Value validIntFunction(BuiltinContext&, std::span<Value> args) {
    return Value(parseInt32Text(args[0].toText(), false).has_value());
}

Value validFloatFunction(BuiltinContext&, std::span<Value> args) {
    return Value(parseFloatText(args[0].toText()).has_value());
}

Value isValidDateFunction(BuiltinContext&, std::span<Value> args) {
    // A text must read as a date in the host's format; a number must lie in years 1..9999.
    const Value& v = args[0];
    if (v.isText()) {
        return Value(dateFromText(v.text()).has_value());
    }
    // A value that is neither text nor a number, such as an unassigned one, gives False rather
    // than an error.
    return Value(v.isNumber() && isDateTimeInRange(v.toDouble()));
}

Value formatFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string pattern = args[0].toText();
    // A missing or unassigned second argument formats with no arguments at all.
    if (args.size() < 2 || args[1].isUnassigned()) {
        return Value(formatText(pattern, {}));
    }
    if (args[1].type() == ValueType::Array) {
        const ValueArray& items = args[1].items();
        return Value(formatText(pattern, items));
    }
    // Any single non-array value becomes a one-item argument list, so Format('%d', 5) formats like
    // Format('%d', [5]).
    return Value(formatText(pattern, args.subspan(1, 1)));
}

Value formatFloatFunction(BuiltinContext&, std::span<Value> args) {
    return Value(formatFloat(args[0].toText(), args[1].toDouble()));
}

Value formatDateTimeFunction(BuiltinContext&, std::span<Value> args) {
    return Value(formatDateTime(args[0].toText(), args[1].toDateTime()));
}

Value intToHexFunction(BuiltinContext&, std::span<Value> args) {
    // An Integer shows its 32 bits (IntToHex(-1, 4) is FFFFFFFF), an Int64 its 64.
    const Value n = args[0].toNumber();
    const std::int64_t v = n.toInt64();
    // Only values that are not typed Int64 and fit in 32 bits are narrowed, so -1 as an Integer
    // gives FFFFFFFF, while -1 as an Int64 gives sixteen Fs.
    const bool narrow = n.type() != ValueType::Int64 &&
                        v >= std::numeric_limits<std::int32_t>::min() &&
                        v <= std::numeric_limits<std::int32_t>::max();
    std::uint64_t bits =
        narrow ? std::uint64_t{static_cast<std::uint32_t>(v)} : static_cast<std::uint64_t>(v);
    // The width is clamped to 0..32 and only pads: a width below the digit count never cuts
    // digits.
    const auto width = static_cast<std::size_t>(std::clamp<std::int64_t>(args[1].toInt64(), 0, 32));
    std::u16string digits;
    // The do-while writes at least one digit, so zero gives "0". Nibbles are prepended low first,
    // e.g. 255 gives F, then FF.
    do {
        digits.insert(digits.begin(), u"0123456789ABCDEF"[bits & 15]);
        bits >>= 4;
    } while (bits != 0);
    // Left-pads with zeros, e.g. IntToHex(10, 4) turns "A" into "000A".
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), u'0');
    }
    return Value(std::move(digits));
}

Value strToFloatDefFunction(BuiltinContext&, std::span<Value> args) {
    const auto v = parseFloatText(args[0].toText());
    return Value(v ? *v : args[1].toDouble());
}

Value tryStrToIntFunction(BuiltinContext&, std::span<Value> args) {
    const auto v = parseInt32Text(args[0].toText(), false);
    // The second argument is assigned 0 on failure; it reaches the script only as a var parameter.
    // The return value reports whether parsing succeeded.
    args[1] = Value(v.value_or(0));
    return Value(v.has_value());
}

Value tryStrToFloatFunction(BuiltinContext&, std::span<Value> args) {
    const auto v = parseFloatText(args[0].toText());
    args[1] = Value(v.value_or(0.0));
    return Value(v.has_value());
}

namespace {

// TFloatFormat's ordinals; keep in step with the constant functions below.
enum FloatFormat : std::int32_t { kGeneral, kExponent, kFixed, kNumber, kCurrency };

// ffFixed and ffNumber fall back to the general format when the whole part has more digits
// than the precision allows.
std::u16string fixedOrGeneral(double value, int precision, int decimals, bool thousands) {
    // NaN and infinities always take the general format, whatever the precision.
    if (!std::isfinite(value) || decimalDigits(std::fabs(value), precision).exponent > precision) {
        return formatFloatGeneral(value, precision);
    }
    return formatFloatFixed(value, decimals, thousands);
}

}  // namespace

Value floatToStrFFunction(BuiltinContext&, std::span<Value> args) {
    const double value = args[0].toDouble();
    const std::int64_t format = args[1].toInt64();
    // Precision is clamped to 1..15 before any format uses it; Digits is clamped later per format
    // (0..4 exponent digits, 0..18 decimals).
    const int precision = static_cast<int>(std::clamp<std::int64_t>(args[2].toInt64(), 1, 15));
    const std::int64_t digits = args[3].toInt64();
    switch (format) {
        case kGeneral:
            return Value(formatFloatGeneral(value, precision));
        case kExponent:
            return Value(formatFloatExponent(
                value, precision, static_cast<int>(std::clamp<std::int64_t>(digits, 0, 4))));
        case kFixed:
        case kNumber:
        case kCurrency: {
            const int decimals = static_cast<int>(std::clamp<std::int64_t>(digits, 0, 18));
            // ffNumber and ffCurrency pass thousands as true and ffFixed as false. For example,
            // FloatToStrF(1234.5, ffNumber, 15, 2) goes to fixedOrGeneral with 2 decimals and
            // thousand separators.
            return Value(fixedOrGeneral(value, precision, decimals, format != kFixed));
        }
        default:
            // A format code outside 0..4 raises a plain ScriptError, not a ConvertError.
            throw ScriptError("Invalid float format " + std::to_string(format));
    }
}

Value generalFormatConstant(BuiltinContext&, std::span<Value>) {
    // These constant functions return the enum's ordinals as Integer values, so scripts pass
    // FloatToStrF the same numbers its switch tests.
    return Value(std::int32_t{kGeneral});
}

Value exponentFormatConstant(BuiltinContext&, std::span<Value>) {
    return Value(std::int32_t{kExponent});
}

Value fixedFormatConstant(BuiltinContext&, std::span<Value>) {
    return Value(std::int32_t{kFixed});
}

Value numberFormatConstant(BuiltinContext&, std::span<Value>) {
    return Value(std::int32_t{kNumber});
}

Value currencyFormatConstant(BuiltinContext&, std::span<Value>) {
    return Value(std::int32_t{kCurrency});
}

}  // namespace tarn::script
