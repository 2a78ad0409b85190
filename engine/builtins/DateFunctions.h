// Built-in date functions: the clock's Now/Date/Time, encoding and decoding, calendar facts.
#pragma once

#include <span>

#include "engine/builtins/Builtins.h"

namespace tarn::script {

// Now, Date and Time read the BuiltinContext's clock; they are the only functions here that use
// the context.
Value nowFunction(BuiltinContext& context, std::span<Value> args);
Value dateFunction(BuiltinContext& context, std::span<Value> args);
Value timeFunction(BuiltinContext& context, std::span<Value> args);
Value encodeDateFunction(BuiltinContext& context, std::span<Value> args);
Value decodeDateFunction(BuiltinContext& context, std::span<Value> args);  // var y, m, d
Value encodeTimeFunction(BuiltinContext& context, std::span<Value> args);
Value decodeTimeFunction(BuiltinContext& context, std::span<Value> args);  // var h, n, s, ms
Value dayOfWeekFunction(BuiltinContext& context, std::span<Value> args);
// IncMonth clips the day to the new month, e.g. 31 January plus one month gives the last day of
// February.
Value incMonthFunction(BuiltinContext& context, std::span<Value> args);
Value daysInMonthFunction(BuiltinContext& context, std::span<Value> args);
Value isLeapYearFunction(BuiltinContext& context, std::span<Value> args);

// YearOf, MonthOf and DayOf raise an error for values outside the supported date range.
Value yearOfFunction(BuiltinContext& context, std::span<Value> args);
Value monthOfFunction(BuiltinContext& context, std::span<Value> args);
Value dayOfFunction(BuiltinContext& context, std::span<Value> args);
// IncDay and IncYear take an optional step that defaults to 1.
Value incDayFunction(BuiltinContext& context, std::span<Value> args);
Value incYearFunction(BuiltinContext& context, std::span<Value> args);
// DaysBetween counts whole days only, in either order of its arguments.
Value daysBetweenFunction(BuiltinContext& context, std::span<Value> args);
Value startOfTheMonthFunction(BuiltinContext& context, std::span<Value> args);
// EndOfTheMonth returns 23:59:59.999 on the month's last day.
Value endOfTheMonthFunction(BuiltinContext& context, std::span<Value> args);
Value dayOfTheWeekFunction(BuiltinContext& context, std::span<Value> args);  // 1 for Monday

}  // namespace tarn::script
