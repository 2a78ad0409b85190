// Built-in conversions between numbers, dates and texts, and the formatting functions.
#pragma once

#include <span>

#include "engine/builtins/Builtins.h"

namespace tarn::script {

Value intToStrFunction(BuiltinContext& context, std::span<Value> args);
// StrToInt raises a ConvertError for text that does not parse.
Value strToIntFunction(BuiltinContext& context, std::span<Value> args);
// StrToIntDef(Text, Default) returns Default instead of raising.
Value strToIntDefFunction(BuiltinContext& context, std::span<Value> args);
Value floatToStrFunction(BuiltinContext& context, std::span<Value> args);
Value strToFloatFunction(BuiltinContext& context, std::span<Value> args);
Value varToStrFunction(BuiltinContext& context, std::span<Value> args);
Value dateToStrFunction(BuiltinContext& context, std::span<Value> args);
Value timeToStrFunction(BuiltinContext& context, std::span<Value> args);
Value dateTimeToStrFunction(BuiltinContext& context, std::span<Value> args);
Value strToDateFunction(BuiltinContext& context, std::span<Value> args);
Value strToTimeFunction(BuiltinContext& context, std::span<Value> args);
Value strToDateTimeFunction(BuiltinContext& context, std::span<Value> args);
// ValidInt and ValidFloat only report whether the text would parse; they never raise.
Value validIntFunction(BuiltinContext& context, std::span<Value> args);
Value validFloatFunction(BuiltinContext& context, std::span<Value> args);
Value isValidDateFunction(BuiltinContext& context, std::span<Value> args);
// Format(Pattern, Args) takes either an array of arguments or a single value as Args.
Value formatFunction(BuiltinContext& context, std::span<Value> args);
Value formatFloatFunction(BuiltinContext& context, std::span<Value> args);
Value formatDateTimeFunction(BuiltinContext& context, std::span<Value> args);

// IntToHex(Value, Digits) shows an Integer as 32 bits and an Int64 as 64; Digits pads but never
// truncates.
Value intToHexFunction(BuiltinContext& context, std::span<Value> args);
Value strToFloatDefFunction(BuiltinContext& context, std::span<Value> args);
// The function assigns to args[1], so its table entry must mark argument 1 in byRefMask.
Value tryStrToIntFunction(BuiltinContext& context, std::span<Value> args);    // var value
Value tryStrToFloatFunction(BuiltinContext& context, std::span<Value> args);  // var value
// FloatToStrF(Value, Format, Precision, Digits) with the formats below (ffCurrency as ffNumber:
// the host's formats carry no currency symbol).
Value floatToStrFFunction(BuiltinContext& context, std::span<Value> args);
// These return the ordinals 0..4 that floatToStrFFunction switches on.
Value generalFormatConstant(BuiltinContext& context, std::span<Value> args);   // ffGeneral
Value exponentFormatConstant(BuiltinContext& context, std::span<Value> args);  // ffExponent
Value fixedFormatConstant(BuiltinContext& context, std::span<Value> args);     // ffFixed
Value numberFormatConstant(BuiltinContext& context, std::span<Value> args);    // ffNumber
Value currencyFormatConstant(BuiltinContext& context, std::span<Value> args);  // ffCurrency

}  // namespace tarn::script
