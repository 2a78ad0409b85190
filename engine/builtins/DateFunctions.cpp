// Built-in date functions over the day-count values; the current time comes from the
// program's clock so that tests can fix it.
#include "engine/builtins/DateFunctions.h"

#include <algorithm>

#include "engine/value/DateTimeValue.h"
#include "engine/value/ExceptionClasses.h"
#include "engine/value/ScriptError.h"

namespace tarn::script {
namespace {

// Every calendar part out of range in this file ends here with a ConvertError.
[[noreturn]] void invalidDate() {
    throw ScriptError(exception_class::kConvertError, "Invalid argument to date encode");
}

double encodedDate(std::int64_t year, std::int64_t month, std::int64_t day) {
    // These coarse checks come first so the casts to int cannot overflow. tryEncodeDate then
    // rejects impossible days such as 31 April.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
        invalidDate();
    }
    const auto days =
        tryEncodeDate({static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)});
    if (!days) {
        invalidDate();
    }
    return *days;
}

platform::LocalDateTime decoded(const Value& v) {
    const double value = v.toDateTime();
    // Values outside the range isDateTimeInRange accepts raise a plain ScriptError before
    // decoding; every decoding function here shares this check.
    if (!isDateTimeInRange(value)) {
        throw ScriptError("Invalid date-time value");
    }
    return decodeDateTime(value);
}

// The same day and time `step` months on, the day clipped to the length of the new month.
Value shiftedByMonths(const platform::LocalDateTime& parts, std::int64_t step) {
    // The limit of ±120000 months (10000 years) keeps the month arithmetic far from overflow; the
    // year check below rejects what still falls outside 1..9999.
    if (step < -120000 || step > 120000) {
        invalidDate();
    }
    // Months are counted from year 0. For example, 2024-11-30 plus 3: 2024*12 + 10 + 3 = 24301,
    // which gives year 2025 and month 2, with the day clipped to 28.
    const std::int64_t months = parts.date.year * 12LL + (parts.date.month - 1) + step;
    // A negative month count maps to year -1, so the range check rejects it before the month is
    // used.
    const std::int64_t year = months >= 0 ? months / 12 : -1;
    const int month = static_cast<int>(months % 12) + 1;
    if (year < 1 || year > 9999) {
        invalidDate();
    }
    const int last = platform::daysInGregorianMonth(static_cast<int>(year), month);
    const platform::CivilDate date{static_cast<int>(year), month, std::min(parts.date.day, last)};
    return Value::dateTime(encodeDateTime({date, parts.time}));
}

// A point in time as milliseconds on one straight line, whatever the sign rule of the days.
std::int64_t millisecondsOf(const platform::LocalDateTime& parts) {
    const auto& t = parts.time;
    // Built from civil days and clock parts rather than from the double, so two points subtract
    // correctly even across day 0.
    return daysFromCivil(parts.date) * 86'400'000LL + t.hour * 3'600'000LL + t.minute * 60'000LL +
           t.second * 1000LL + t.millisecond;
}

}  // namespace

Value nowFunction(BuiltinContext& context, std::span<Value>) {
    // Now uses the full clock reading, date and time.
    return Value::dateTime(encodeDateTime(context.clock().now()));
}

Value dateFunction(BuiltinContext& context, std::span<Value>) {
    // Date keeps only the clock's date, as a whole day count, so its time of day is midnight.
    return Value::dateTime(static_cast<double>(daysFromCivil(context.clock().now().date)));
}

Value timeFunction(BuiltinContext& context, std::span<Value>) {
    // Time keeps only the clock's time part; if tryEncodeTime rejects it, the result is 0.
    return Value::dateTime(tryEncodeTime(context.clock().now().time).value_or(0.0));
}

Value encodeDateFunction(BuiltinContext&, std::span<Value> args) {
    return Value::dateTime(encodedDate(args[0].toInt64(), args[1].toInt64(), args[2].toInt64()));
}

Value decodeDateFunction(BuiltinContext&, std::span<Value> args) {
    const auto parts = decoded(args[0]);
    // Year, month and day go into var arguments 1 to 3; the function itself returns an unassigned
    // value.
    args[1] = Value(parts.date.year);
    args[2] = Value(parts.date.month);
    args[3] = Value(parts.date.day);
    return Value();
}

Value encodeTimeFunction(BuiltinContext&, std::span<Value> args) {
    const auto fits = [](std::int64_t v, int limit) { return v >= 0 && v < limit; };
    const std::int64_t h = args[0].toInt64();
    const std::int64_t n = args[1].toInt64();
    const std::int64_t s = args[2].toInt64();
    const std::int64_t ms = args[3].toInt64();
    // After these checks, the result of tryEncodeTime below is dereferenced without a test.
    if (!fits(h, 24) || !fits(n, 60) || !fits(s, 60) || !fits(ms, 1000)) {
        throw ScriptError(exception_class::kConvertError, "Invalid argument to time encode");
    }
    const platform::CivilTime time{static_cast<int>(h), static_cast<int>(n), static_cast<int>(s),
                                   static_cast<int>(ms)};
    return Value::dateTime(*tryEncodeTime(time));
}

Value decodeTimeFunction(BuiltinContext&, std::span<Value> args) {
    const auto parts = decoded(args[0]);
    // Hour, minute, second and millisecond go into var arguments 1 to 4.
    args[1] = Value(parts.time.hour);
    args[2] = Value(parts.time.minute);
    args[3] = Value(parts.time.second);
    args[4] = Value(parts.time.millisecond);
    return Value();
}

Value dayOfWeekFunction(BuiltinContext&, std::span<Value> args) {
    // 1 for Sunday to 7 for Saturday; 1899-12-30, day 0, was a Saturday.
    const long long days = daysFromCivil(decoded(args[0]).date);
    // The second modulo keeps negative day counts in range. Day 0 gives (6 % 7) + 1 = 7, Saturday;
    // day -1 gives 5 + 1 = 6, Friday.
    return Value(static_cast<std::int32_t>(((days + 6) % 7 + 7) % 7 + 1));
}

Value incMonthFunction(BuiltinContext&, std::span<Value> args) {
    // The step is optional and defaults to one month.
    const std::int64_t step = args.size() > 1 ? args[1].toInt64() : 1;
    return shiftedByMonths(decoded(args[0]), step);
}

Value daysInMonthFunction(BuiltinContext&, std::span<Value> args) {
    // DaysInMonth(date) or DaysInMonth(year, month).
    if (args.size() >= 2) {
        const std::int64_t year = args[0].toInt64();
        const std::int64_t month = args[1].toInt64();
        if (year < 1 || year > 9999 || month < 1 || month > 12) {
            invalidDate();
        }
        return Value(
            platform::daysInGregorianMonth(static_cast<int>(year), static_cast<int>(month)));
    }
    const auto parts = decoded(args[0]);
    return Value(platform::daysInGregorianMonth(parts.date.year, parts.date.month));
}

Value isLeapYearFunction(BuiltinContext&, std::span<Value> args) {
    const std::int64_t year = args[0].toInt64();
    // The Gregorian rule is applied to any Int64 year without a range check, e.g. 1900 gives False
    // and 2000 gives True.
    return Value(year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
}

Value yearOfFunction(BuiltinContext&, std::span<Value> args) {
    return Value(decoded(args[0]).date.year);
}

Value monthOfFunction(BuiltinContext&, std::span<Value> args) {
    return Value(decoded(args[0]).date.month);
}

Value dayOfFunction(BuiltinContext&, std::span<Value> args) {
    return Value(decoded(args[0]).date.day);
}

Value incDayFunction(BuiltinContext&, std::span<Value> args) {
    // Through the calendar rather than adding to the double, so that the time of day survives
    // the step across 1899-12-30, where the day count changes sign.
    auto parts = decoded(args[0]);
    const std::int64_t step = args.size() > 1 ? args[1].toInt64() : 1;
    // ±3,700,000 days is more than the whole span of years 1..9999 (about 3.65 million days), so
    // no valid step is refused.
    if (step < -3'700'000 || step > 3'700'000) {
        invalidDate();
    }
    parts.date = civilFromDays(daysFromCivil(parts.date) + step);
    if (parts.date.year < 1 || parts.date.year > 9999) {
        invalidDate();
    }
    return Value::dateTime(encodeDateTime(parts));
}

Value incYearFunction(BuiltinContext&, std::span<Value> args) {
    const std::int64_t step = args.size() > 1 ? args[1].toInt64() : 1;
    // ±10000 years times 12 stays within the ±120000 month limit of shiftedByMonths.
    if (step < -10000 || step > 10000) {
        invalidDate();
    }
    return shiftedByMonths(decoded(args[0]), step * 12);
}

Value daysBetweenFunction(BuiltinContext&, std::span<Value> args) {
    // Whole days only: half a day short of two days is one day.
    const std::int64_t span = millisecondsOf(decoded(args[0])) - millisecondsOf(decoded(args[1]));
    // The absolute value makes the result the same whichever argument comes first.
    return Value(static_cast<std::int32_t>((span < 0 ? -span : span) / 86'400'000LL));
}

Value startOfTheMonthFunction(BuiltinContext&, std::span<Value> args) {
    const auto parts = decoded(args[0]);
    // The empty time part gives midnight at the start of the first day.
    return Value::dateTime(encodeDateTime({{parts.date.year, parts.date.month, 1}, {}}));
}

Value endOfTheMonthFunction(BuiltinContext&, std::span<Value> args) {
    const auto parts = decoded(args[0]);
    const int last = platform::daysInGregorianMonth(parts.date.year, parts.date.month);
    // The result is the last millisecond of the month's last day.
    return Value::dateTime(
        encodeDateTime({{parts.date.year, parts.date.month, last}, {23, 59, 59, 999}}));
}

Value dayOfTheWeekFunction(BuiltinContext&, std::span<Value> args) {
    // 1 for Monday to 7 for Sunday; 1899-12-30, day 0, was a Saturday.
    const long long days = daysFromCivil(decoded(args[0]).date);
    // Day 0 gives (5 % 7) + 1 = 6, Saturday counted from Monday.
    return Value(static_cast<std::int32_t>(((days + 5) % 7 + 7) % 7 + 1));
}

}  // namespace tarn::script
