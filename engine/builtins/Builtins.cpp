// The one table of built-in functions and classes that every script sees.
#include "engine/builtins/Builtins.h"

#include "engine/builtins/ConvertFunctions.h"
#include "engine/builtins/DateFunctions.h"
#include "engine/builtins/ExceptionObject.h"
#include "engine/builtins/MathFunctions.h"
#include "engine/builtins/OtherFunctions.h"
#include "engine/builtins/StringList.h"
#include "engine/builtins/TextFunctions.h"
#include "engine/value/ScriptObject.h"

namespace tarn::script {
namespace {

// Bits of byRefMask: the var parameters written back after the call.
constexpr std::uint32_t kArg0 = 1u << 0;
constexpr std::uint32_t kArg1 = 1u << 1;
constexpr std::uint32_t kArg2 = 1u << 2;
constexpr std::uint32_t kArg3 = 1u << 3;
constexpr std::uint32_t kArg4 = 1u << 4;

constexpr BuiltinFunction kFunctions[] = {
    // Text
    {u"Length", 1, 1, 0, lengthFunction},
    {u"Copy", 2, 3, 0, copyFunction},
    {u"Pos", 2, 2, 0, posFunction},
    {u"Delete", 3, 3, kArg0, deleteFunction},
    {u"Insert", 3, 3, kArg1, insertFunction},
    {u"Trim", 1, 1, 0, trimFunction},
    {u"TrimLeft", 1, 1, 0, trimLeftFunction},
    {u"TrimRight", 1, 1, 0, trimRightFunction},
    {u"UpperCase", 1, 1, 0, upperCaseFunction},
    {u"LowerCase", 1, 1, 0, lowerCaseFunction},
    {u"AnsiUpperCase", 1, 1, 0, ansiUpperCaseFunction},
    {u"AnsiLowerCase", 1, 1, 0, ansiLowerCaseFunction},
    {u"CompareText", 2, 2, 0, compareTextFunction},
    {u"StringOfChar", 2, 2, 0, stringOfCharFunction},
    {u"Chr", 1, 1, 0, chrFunction},
    {u"Ord", 1, 1, 0, ordFunction},
    {u"QuotedStr", 1, 1, 0, quotedStrFunction},
    {u"NameCase", 1, 1, 0, nameCaseFunction},
    // Conversion and formatting
    {u"IntToStr", 1, 1, 0, intToStrFunction},
    {u"StrToInt", 1, 1, 0, strToIntFunction},
    {u"StrToIntDef", 2, 2, 0, strToIntDefFunction},
    {u"FloatToStr", 1, 1, 0, floatToStrFunction},
    {u"StrToFloat", 1, 1, 0, strToFloatFunction},
    {u"VarToStr", 1, 1, 0, varToStrFunction},
    {u"DateToStr", 1, 1, 0, dateToStrFunction},
    {u"TimeToStr", 1, 1, 0, timeToStrFunction},
    {u"DateTimeToStr", 1, 1, 0, dateTimeToStrFunction},
    {u"StrToDate", 1, 1, 0, strToDateFunction},
    {u"StrToTime", 1, 1, 0, strToTimeFunction},
    {u"StrToDateTime", 1, 1, 0, strToDateTimeFunction},
    {u"ValidInt", 1, 1, 0, validIntFunction},
    {u"ValidFloat", 1, 1, 0, validFloatFunction},
    {u"IsValidDate", 1, 1, 0, isValidDateFunction},
    {u"ValidDate", 1, 1, 0, isValidDateFunction},
    {u"Format", 1, 2, 0, formatFunction},
    {u"FormatFloat", 2, 2, 0, formatFloatFunction},
    {u"FormatDateTime", 2, 2, 0, formatDateTimeFunction},
    // Numbers
    {u"Round", 1, 1, 0, roundFunction},
    {u"Trunc", 1, 1, 0, truncFunction},
    {u"Int", 1, 1, 0, intFunction},
    {u"Frac", 1, 1, 0, fracFunction},
    {u"Abs", 1, 1, 0, absFunction},
    {u"Sqrt", 1, 1, 0, sqrtFunction},
    {u"Sin", 1, 1, 0, sinFunction},
    {u"Cos", 1, 1, 0, cosFunction},
    {u"ArcTan", 1, 1, 0, arcTanFunction},
    {u"Exp", 1, 1, 0, expFunction},
    {u"Ln", 1, 1, 0, lnFunction},
    {u"Pi", 0, 0, 0, piFunction},
    {u"Power", 2, 2, 0, powerFunction},
    {u"Min", 2, 2, 0, minFunction},
    {u"Max", 2, 2, 0, maxFunction},
    {u"Random", 0, 1, 0, randomFunction},
    {u"Randomize", 0, 0, 0, randomizeFunction},
    // Dates
    {u"Now", 0, 0, 0, nowFunction},
    {u"Date", 0, 0, 0, dateFunction},
    {u"Time", 0, 0, 0, timeFunction},
    {u"EncodeDate", 3, 3, 0, encodeDateFunction},
    {u"DecodeDate", 4, 4, kArg1 | kArg2 | kArg3, decodeDateFunction},
    {u"EncodeTime", 4, 4, 0, encodeTimeFunction},
    {u"DecodeTime", 5, 5, kArg1 | kArg2 | kArg3 | kArg4, decodeTimeFunction},
    {u"DayOfWeek", 1, 1, 0, dayOfWeekFunction},
    {u"IncMonth", 1, 2, 0, incMonthFunction},
    {u"DaysInMonth", 1, 2, 0, daysInMonthFunction},
    {u"IsLeapYear", 1, 1, 0, isLeapYearFunction},
    // Other
    {u"IIF", 3, 3, 0, iifFunction},
    {u"ShowMessage", 1, 1, 0, showMessageFunction},
};

constexpr BuiltinClass kClasses[] = {
    {u"TStringList", createStringList},
    {u"Exception", createException},
};

}  // namespace

std::span<const BuiltinFunction> builtinFunctions() {
    return kFunctions;
}

std::span<const BuiltinClass> builtinClasses() {
    return kClasses;
}

const BuiltinFunction* findBuiltinFunction(std::u16string_view name) {
    for (const auto& function : kFunctions) {
        if (sameName(function.name, name)) {
            return &function;
        }
    }
    return nullptr;
}

const BuiltinClass* findBuiltinClass(std::u16string_view name) {
    for (const auto& builtinClass : kClasses) {
        if (sameName(builtinClass.name, name)) {
            return &builtinClass;
        }
    }
    return nullptr;
}

}  // namespace tarn::script
