// Built-in conversions: the texts of numbers and dates both ways, with the original's error
// texts ("'abc' is not a valid integer value"), and the Format family.
#include "engine/builtins/ConvertFunctions.h"

#include "engine/builtins/FormatDateTime.h"
#include "engine/builtins/FormatFloat.h"
#include "engine/builtins/FormatText.h"
#include "engine/value/DateTimeValue.h"
#include "engine/value/NumberText.h"
#include "engine/value/ScriptError.h"
#include "platform/DateText.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

[[noreturn]] void notValid(const std::u16string& text, const char* what) {
    throw ScriptError("'" + platform::utf16ToUtf8(text) + "' is not a valid " + what);
}

std::optional<double> dateFromText(std::u16string_view text) {
    const auto date = platform::parseShortDate(text);
    return date ? tryEncodeDate(*date) : std::nullopt;
}

std::optional<double> timeFromText(std::u16string_view text) {
    const auto time = platform::parseTime(text);
    return time ? tryEncodeTime(*time) : std::nullopt;
}

}  // namespace

Value intToStrFunction(BuiltinContext&, std::span<Value> args) {
    return Value(asciiToText(std::to_string(args[0].toInt64())));
}

Value strToIntFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string text = args[0].toText();
    if (const auto v = parseInt32Text(text, false)) {
        return Value(*v);
    }
    notValid(text, "integer value");
}

Value strToIntDefFunction(BuiltinContext&, std::span<Value> args) {
    const auto v = parseInt32Text(args[0].toText(), false);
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
    return Value(platform::formatShortDate(decodeDateTime(args[0].toDateTime()).date));
}

Value timeToStrFunction(BuiltinContext&, std::span<Value> args) {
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
    return Value(v.isNumber() && isDateTimeInRange(v.toDouble()));
}

Value formatFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string pattern = args[0].toText();
    if (args.size() < 2 || args[1].isUnassigned()) {
        return Value(formatText(pattern, {}));
    }
    if (args[1].type() == ValueType::Array) {
        const ValueArray& items = args[1].items();
        return Value(formatText(pattern, items));
    }
    return Value(formatText(pattern, args.subspan(1, 1)));
}

Value formatFloatFunction(BuiltinContext&, std::span<Value> args) {
    return Value(formatFloat(args[0].toText(), args[1].toDouble()));
}

Value formatDateTimeFunction(BuiltinContext&, std::span<Value> args) {
    return Value(formatDateTime(args[0].toText(), args[1].toDateTime()));
}

}  // namespace tarn::script
