// The one table of built-in functions and classes that every script sees.
#include "engine/builtins/Builtins.h"

#include <algorithm>

#include "engine/builtins/ConvertFunctions.h"
#include "engine/builtins/DateFunctions.h"
#include "engine/builtins/ExceptionObject.h"
#include "engine/builtins/MathFunctions.h"
#include "engine/builtins/OtherFunctions.h"
#include "engine/builtins/SetFunctions.h"
#include "engine/builtins/StringList.h"
#include "engine/builtins/TextFunctions.h"
#include "engine/builtins/VariableFunctions.h"
#include "engine/value/ExceptionClasses.h"
#include "engine/value/ScriptObject.h"

namespace tarn::script {
namespace {

// Bits of byRefMask: the var parameters written back after the call.
constexpr std::uint32_t kArg0 = 1u << 0;
// Bit n marks argument n (counting from 0) as a var parameter. DecodeDate's mask kArg1 | kArg2 |
// kArg3 = 14 marks Year, Month and Day, while D stays by value.
constexpr std::uint32_t kArg1 = 1u << 1;
constexpr std::uint32_t kArg2 = 1u << 2;
constexpr std::uint32_t kArg3 = 1u << 3;
// kArg4 is the highest bit the table uses, for DecodeTime's fifth argument, MSec.
constexpr std::uint32_t kArg4 = 1u << 4;

// Categories in the order `tarn_report functions` lists them.
constexpr std::u16string_view kText = u"Text";
// builtinCategories derives the listing order from where each category first appears in
// kFunctions, so the table's sections decide the order; the order of these constants here has no
// effect.
constexpr std::u16string_view kConversion = u"Conversion";
constexpr std::u16string_view kNumbers = u"Numbers";
constexpr std::u16string_view kDates = u"Dates";
constexpr std::u16string_view kVariables = u"Variables";
constexpr std::u16string_view kOther = u"Other";

// Each entry gives, in order, the name, the least and most argument counts, the var-parameter
// mask, the implementation, the category, the signature and the description. Optional arguments
// show as a range: Copy takes 2 to 3 and Random 0 to 1. Entries with 0 and 0, such as Pi,
// rfReplaceAll or ffFixed, take no arguments and so read like constants. IsValidDate and ValidDate
// share one implementation. findBuiltinFunction returns the first match, so a later entry whose
// name matches an earlier one under sameName is never reached.
constexpr BuiltinFunction kFunctions[] = {
    // Text
    {u"Length", 1, 1, 0, lengthFunction, kText, u"Length(S)",
     u"Number of characters of a text, or of elements of an array"},
    {u"Copy", 2, 3, 0, copyFunction, kText, u"Copy(S, Index[, Count])",
     u"Count characters of S from position Index (1-based); the rest without Count"},
    {u"Pos", 2, 2, 0, posFunction, kText, u"Pos(Part, S)",
     u"Position of the first Part in S (1-based), 0 when absent"},
    {u"Delete", 3, 3, kArg0, deleteFunction, kText, u"Delete(var S, Index, Count)",
     u"Removes Count characters of S from position Index"},
    {u"Insert", 3, 3, kArg1, insertFunction, kText, u"Insert(Part, var S, Index)",
     u"Inserts Part into S before position Index"},
    {u"Trim", 1, 1, 0, trimFunction, kText, u"Trim(S)",
     u"S without leading and trailing blanks and control characters"},
    {u"TrimLeft", 1, 1, 0, trimLeftFunction, kText, u"TrimLeft(S)",
     u"S without leading blanks and control characters"},
    {u"TrimRight", 1, 1, 0, trimRightFunction, kText, u"TrimRight(S)",
     u"S without trailing blanks and control characters"},
    {u"UpperCase", 1, 1, 0, upperCaseFunction, kText, u"UpperCase(S)",
     u"S with the ASCII letters in upper case"},
    {u"LowerCase", 1, 1, 0, lowerCaseFunction, kText, u"LowerCase(S)",
     u"S with the ASCII letters in lower case"},
    {u"AnsiUpperCase", 1, 1, 0, ansiUpperCaseFunction, kText, u"AnsiUpperCase(S)",
     u"S with every letter in upper case"},
    {u"AnsiLowerCase", 1, 1, 0, ansiLowerCaseFunction, kText, u"AnsiLowerCase(S)",
     u"S with every letter in lower case"},
    {u"CompareText", 2, 2, 0, compareTextFunction, kText, u"CompareText(S1, S2)",
     u"Compares ignoring ASCII case: below 0, 0 or above 0"},
    {u"StringOfChar", 2, 2, 0, stringOfCharFunction, kText, u"StringOfChar(C, Count)",
     u"The character C repeated Count times"},
    {u"Chr", 1, 1, 0, chrFunction, kText, u"Chr(Code)", u"The character with the given code"},
    {u"Ord", 1, 1, 0, ordFunction, kText, u"Ord(C)",
     u"The code of a character, or the ordinal of a value"},
    {u"QuotedStr", 1, 1, 0, quotedStrFunction, kText, u"QuotedStr(S)",
     u"S in single quotes, inner quotes doubled"},
    {u"NameCase", 1, 1, 0, nameCaseFunction, kText, u"NameCase(S)",
     u"S with the first letter of each word in upper case"},
    {u"LeftStr", 2, 2, 0, leftStrFunction, kText, u"LeftStr(S, Count)",
     u"The first Count characters of S"},
    {u"RightStr", 2, 2, 0, rightStrFunction, kText, u"RightStr(S, Count)",
     u"The last Count characters of S"},
    {u"MidStr", 3, 3, 0, midStrFunction, kText, u"MidStr(S, Start, Count)",
     u"Count characters of S from position Start, as Copy"},
    {u"StringReplace", 4, 4, 0, stringReplaceFunction, kText, u"StringReplace(S, Old, New, Flags)",
     u"S with Old replaced by New; Flags: [rfReplaceAll, rfIgnoreCase] or []"},
    {u"rfReplaceAll", 0, 0, 0, replaceAllFlag, kText, u"rfReplaceAll",
     u"StringReplace flag: replace every occurrence, not only the first"},
    {u"rfIgnoreCase", 0, 0, 0, ignoreCaseFlag, kText, u"rfIgnoreCase",
     u"StringReplace flag: match without regard to case"},
    // Conversion
    {u"IntToStr", 1, 1, 0, intToStrFunction, kConversion, u"IntToStr(N)", u"An integer as text"},
    {u"StrToInt", 1, 1, 0, strToIntFunction, kConversion, u"StrToInt(S)",
     u"A text as an integer; an error when it is none"},
    {u"StrToIntDef", 2, 2, 0, strToIntDefFunction, kConversion, u"StrToIntDef(S, Default)",
     u"A text as an integer, Default when it is none"},
    {u"TryStrToInt", 2, 2, kArg1, tryStrToIntFunction, kConversion, u"TryStrToInt(S, var N)",
     u"Reads S into N; True when S is an integer"},
    {u"IntToHex", 2, 2, 0, intToHexFunction, kConversion, u"IntToHex(N, Digits)",
     u"An integer in hexadecimal, at least Digits digits"},
    {u"FloatToStr", 1, 1, 0, floatToStrFunction, kConversion, u"FloatToStr(X)",
     u"A number as text, up to 15 significant digits"},
    {u"FloatToStrF", 4, 4, 0, floatToStrFFunction, kConversion,
     u"FloatToStrF(X, Format, Precision, Digits)",
     u"A number as text in ffGeneral, ffExponent, ffFixed or ffNumber format"},
    {u"ffGeneral", 0, 0, 0, generalFormatConstant, kConversion, u"ffGeneral",
     u"FloatToStrF format: the shorter of fixed and scientific"},
    {u"ffExponent", 0, 0, 0, exponentFormatConstant, kConversion, u"ffExponent",
     u"FloatToStrF format: scientific, Digits digits of exponent at least"},
    {u"ffFixed", 0, 0, 0, fixedFormatConstant, kConversion, u"ffFixed",
     u"FloatToStrF format: fixed point with Digits decimals"},
    {u"ffNumber", 0, 0, 0, numberFormatConstant, kConversion, u"ffNumber",
     u"FloatToStrF format: fixed point with thousands separators"},
    {u"ffCurrency", 0, 0, 0, currencyFormatConstant, kConversion, u"ffCurrency",
     u"FloatToStrF format: as ffNumber (no currency symbol)"},
    {u"StrToFloat", 1, 1, 0, strToFloatFunction, kConversion, u"StrToFloat(S)",
     u"A text as a number; an error when it is none"},
    {u"StrToFloatDef", 2, 2, 0, strToFloatDefFunction, kConversion, u"StrToFloatDef(S, Default)",
     u"A text as a number, Default when it is none"},
    {u"TryStrToFloat", 2, 2, kArg1, tryStrToFloatFunction, kConversion, u"TryStrToFloat(S, var X)",
     u"Reads S into X; True when S is a number"},
    {u"VarToStr", 1, 1, 0, varToStrFunction, kConversion, u"VarToStr(V)", u"Any value as text"},
    {u"DateToStr", 1, 1, 0, dateToStrFunction, kConversion, u"DateToStr(D)",
     u"The date in the short date format"},
    {u"TimeToStr", 1, 1, 0, timeToStrFunction, kConversion, u"TimeToStr(D)",
     u"The time in the long time format"},
    {u"DateTimeToStr", 1, 1, 0, dateTimeToStrFunction, kConversion, u"DateTimeToStr(D)",
     u"Date and time in the short date and long time formats"},
    {u"StrToDate", 1, 1, 0, strToDateFunction, kConversion, u"StrToDate(S)",
     u"A text in the short date format as a date"},
    {u"StrToTime", 1, 1, 0, strToTimeFunction, kConversion, u"StrToTime(S)",
     u"A text in the time format as a time"},
    {u"StrToDateTime", 1, 1, 0, strToDateTimeFunction, kConversion, u"StrToDateTime(S)",
     u"A text with a date and a time as a date-time"},
    {u"ValidInt", 1, 1, 0, validIntFunction, kConversion, u"ValidInt(S)",
     u"True when S is an integer"},
    {u"ValidFloat", 1, 1, 0, validFloatFunction, kConversion, u"ValidFloat(S)",
     u"True when S is a number"},
    {u"IsValidDate", 1, 1, 0, isValidDateFunction, kConversion, u"IsValidDate(V)",
     u"True when V is a date (text in the short date format, or a date value)"},
    {u"ValidDate", 1, 1, 0, isValidDateFunction, kConversion, u"ValidDate(V)",
     u"The same as IsValidDate"},
    {u"Format", 1, 2, 0, formatFunction, kConversion, u"Format(Pattern, [V1, V2, ...])",
     u"Values placed into a pattern: %d %s %f %.2f %x"},
    {u"FormatFloat", 2, 2, 0, formatFloatFunction, kConversion, u"FormatFloat(Pattern, X)",
     u"A number by a pattern such as #,##0.00"},
    {u"FormatDateTime", 2, 2, 0, formatDateTimeFunction, kConversion, u"FormatDateTime(Pattern, D)",
     u"A date-time by a pattern such as yyyy-mm-dd hh:nn"},
    // Numbers
    {u"Round", 1, 1, 0, roundFunction, kNumbers, u"Round(X)",
     u"The nearest integer, halves to the even one"},
    {u"Trunc", 1, 1, 0, truncFunction, kNumbers, u"Trunc(X)", u"The integer part as an integer"},
    {u"Int", 1, 1, 0, intFunction, kNumbers, u"Int(X)",
     u"The integer part as a floating-point number"},
    {u"Frac", 1, 1, 0, fracFunction, kNumbers, u"Frac(X)", u"The fractional part"},
    {u"Ceil", 1, 1, 0, ceilFunction, kNumbers, u"Ceil(X)", u"The smallest integer not below X"},
    {u"Floor", 1, 1, 0, floorFunction, kNumbers, u"Floor(X)", u"The largest integer not above X"},
    {u"Abs", 1, 1, 0, absFunction, kNumbers, u"Abs(X)", u"The absolute value"},
    {u"Sqr", 1, 1, 0, sqrFunction, kNumbers, u"Sqr(X)", u"X times X (an integer stays an integer)"},
    {u"Sqrt", 1, 1, 0, sqrtFunction, kNumbers, u"Sqrt(X)", u"The square root"},
    {u"Sin", 1, 1, 0, sinFunction, kNumbers, u"Sin(X)", u"The sine of X radians"},
    {u"Cos", 1, 1, 0, cosFunction, kNumbers, u"Cos(X)", u"The cosine of X radians"},
    {u"ArcTan", 1, 1, 0, arcTanFunction, kNumbers, u"ArcTan(X)", u"The arc tangent in radians"},
    {u"Exp", 1, 1, 0, expFunction, kNumbers, u"Exp(X)", u"e to the power X"},
    {u"Ln", 1, 1, 0, lnFunction, kNumbers, u"Ln(X)", u"The natural logarithm"},
    {u"Pi", 0, 0, 0, piFunction, kNumbers, u"Pi", u"3.14159265358979"},
    {u"Power", 2, 2, 0, powerFunction, kNumbers, u"Power(Base, Exponent)",
     u"Base to the power Exponent"},
    {u"Min", 2, 2, 0, minFunction, kNumbers, u"Min(A, B)", u"The smaller of two numbers"},
    {u"Max", 2, 2, 0, maxFunction, kNumbers, u"Max(A, B)", u"The larger of two numbers"},
    {u"Odd", 1, 1, 0, oddFunction, kNumbers, u"Odd(N)", u"True when the integer N is odd"},
    {u"Random", 0, 1, 0, randomFunction, kNumbers, u"Random[(Range)]",
     u"A random number in [0, 1), or an integer in [0, Range)"},
    {u"Randomize", 0, 0, 0, randomizeFunction, kNumbers, u"Randomize",
     u"Seeds the random numbers from the clock"},
    // Dates
    {u"Now", 0, 0, 0, nowFunction, kDates, u"Now", u"The current date and time"},
    {u"Date", 0, 0, 0, dateFunction, kDates, u"Date", u"Today's date"},
    {u"Time", 0, 0, 0, timeFunction, kDates, u"Time", u"The current time of day"},
    {u"EncodeDate", 3, 3, 0, encodeDateFunction, kDates, u"EncodeDate(Year, Month, Day)",
     u"The date of the given day"},
    {u"DecodeDate", 4, 4, kArg1 | kArg2 | kArg3, decodeDateFunction, kDates,
     u"DecodeDate(D, var Year, var Month, var Day)", u"Splits a date into year, month and day"},
    {u"EncodeTime", 4, 4, 0, encodeTimeFunction, kDates, u"EncodeTime(Hour, Min, Sec, MSec)",
     u"The time of day given"},
    {u"DecodeTime", 5, 5, kArg1 | kArg2 | kArg3 | kArg4, decodeTimeFunction, kDates,
     u"DecodeTime(D, var Hour, var Min, var Sec, var MSec)", u"Splits a time into its parts"},
    {u"YearOf", 1, 1, 0, yearOfFunction, kDates, u"YearOf(D)", u"The year of a date"},
    {u"MonthOf", 1, 1, 0, monthOfFunction, kDates, u"MonthOf(D)", u"The month of a date (1 to 12)"},
    {u"DayOf", 1, 1, 0, dayOfFunction, kDates, u"DayOf(D)", u"The day of the month of a date"},
    {u"DayOfWeek", 1, 1, 0, dayOfWeekFunction, kDates, u"DayOfWeek(D)",
     u"The weekday: 1 for Sunday to 7 for Saturday"},
    {u"DayOfTheWeek", 1, 1, 0, dayOfTheWeekFunction, kDates, u"DayOfTheWeek(D)",
     u"The weekday: 1 for Monday to 7 for Sunday"},
    {u"IncDay", 1, 2, 0, incDayFunction, kDates, u"IncDay(D[, Days])",
     u"The date-time Days days later (1 without Days)"},
    {u"IncMonth", 1, 2, 0, incMonthFunction, kDates, u"IncMonth(D[, Months])",
     u"The date-time Months months later, the day clipped to the month"},
    {u"IncYear", 1, 2, 0, incYearFunction, kDates, u"IncYear(D[, Years])",
     u"The date-time Years years later, 29 February becoming the 28th"},
    {u"DaysBetween", 2, 2, 0, daysBetweenFunction, kDates, u"DaysBetween(D1, D2)",
     u"Whole days between two date-times"},
    {u"StartOfTheMonth", 1, 1, 0, startOfTheMonthFunction, kDates, u"StartOfTheMonth(D)",
     u"The first day of the month at 00:00"},
    {u"EndOfTheMonth", 1, 1, 0, endOfTheMonthFunction, kDates, u"EndOfTheMonth(D)",
     u"The last day of the month at 23:59:59.999"},
    {u"DaysInMonth", 1, 2, 0, daysInMonthFunction, kDates,
     u"DaysInMonth(D) or DaysInMonth(Year, Month)", u"The number of days of the month"},
    {u"IsLeapYear", 1, 1, 0, isLeapYearFunction, kDates, u"IsLeapYear(Year)",
     u"True for a leap year"},
    // Variables
    {u"Inc", 1, 2, kArg0, incFunction, kVariables, u"Inc(var X[, N])",
     u"Adds N (1 without N) to an integer or character variable"},
    {u"Dec", 1, 2, kArg0, decFunction, kVariables, u"Dec(var X[, N])",
     u"Subtracts N (1 without N) from an integer or character variable"},
    {u"High", 1, 1, 0, highFunction, kVariables, u"High(A)",
     u"The last index of an array, or the length of a text"},
    {u"Low", 1, 1, 0, lowFunction, kVariables, u"Low(A)",
     u"The first index of an array (0), or of a text (1)"},
    {u"SetLength", 2, 3, kArg0, setLengthFunction, kVariables, u"SetLength(var A, Length)",
     u"Gives a dynamic array or a text a new length, keeping what fits"},
    {u"Succ", 1, 1, 0, succFunction, kVariables, u"Succ(X)",
     u"The next value of an ordinal: integer, character, boolean or enumeration"},
    {u"Pred", 1, 1, 0, predFunction, kVariables, u"Pred(X)",
     u"The previous value of an ordinal: integer, character, boolean or enumeration"},
    {u"Include", 2, 2, kArg0, includeFunction, kVariables, u"Include(var S, X)",
     u"Adds X to the set S"},
    {u"Exclude", 2, 2, kArg0, excludeFunction, kVariables, u"Exclude(var S, X)",
     u"Takes X out of the set S"},
    {u"Assigned", 1, 1, 0, assignedFunction, kVariables, u"Assigned(Obj)",
     u"True when an object reference is not nil (or an array not empty)"},
    {u"FreeAndNil", 1, 1, kArg0, freeAndNilFunction, kVariables, u"FreeAndNil(var Obj)",
     u"Frees the object and sets the variable to nil"},
    // Other
    {u"IIF", 3, 3, 0, iifFunction, kOther, u"IIF(Condition, A, B)",
     u"A when Condition is true, else B"},
    {u"ShowMessage", 1, 1, 0, showMessageFunction, kOther, u"ShowMessage(S)",
     u"Shows a message (a line on standard error outside the panel)"},
    {u"Abort", 0, 0, 0, abortFunction, kOther, u"Abort",
     u"Stops what runs with the silent exception EAbort, which try can catch"},
};

// The operators on PascalScript sets: the parser writes `a + b` on sets as a call of
// "set union". The names hold blanks, so no script can name them, and the function lists leave
// them out.
constexpr BuiltinFunction kSetOperators[] = {
    {u"set union", 2, 2, 0, setUnionFunction, kOther, u"", u""},
    {u"set difference", 2, 2, 0, setDifferenceFunction, kOther, u"", u""},
    {u"set intersection", 2, 2, 0, setIntersectionFunction, kOther, u"", u""},
    {u"set equal", 2, 2, 0, setEqualFunction, kOther, u"", u""},
    {u"set subset", 2, 2, 0, setSubsetFunction, kOther, u"", u""},
};

// Adapts createStringList to the constructor shape every BuiltinClass entry has; it does not use
// the class entry itself.
ObjectRef createStringListClass(const BuiltinClass&, BuiltinContext& context,
                                std::span<Value> args) {
    return createStringList(context, args);
}

// One constructor serves every exception class: it passes the entry's own name, so that name alone
// decides which exception is made.
ObjectRef createExceptionClass(const BuiltinClass& self, BuiltinContext&, std::span<Value> args) {
    return createException(self.name, args);
}

// The classes' names live as long as the table: both are made once, on first use.
struct ClassTable {
    // Owns the UTF-16 text of the exception names; each exception entry in classes is built from
    // one element of it.
    std::vector<std::u16string> exceptionNames;
    std::vector<BuiltinClass> classes;
    // Built once, by classTable. It fetches the exception names, then fills exceptionNames and
    // classes side by side, so classes[k + 1] is made from exceptionNames[k] and classes[0] is
    // TStringList.
    ClassTable() {
        const std::vector<std::string_view> names = exceptionClassNames();
        // Reserving the full count first keeps exceptionNames from reallocating inside the loop. A
        // reallocation would move the strings that earlier entries in classes refer to.
        exceptionNames.reserve(names.size());
        // TStringList goes first, so builtinClasses lists it before every exception class. Its
        // entry leaves the third field at its default, while each exception entry sets it to true.
        classes.push_back({u"TStringList", createStringListClass});
        for (std::string_view name : names) {
            // Widening each byte to one char16_t gives the right text only for ASCII names.
            exceptionNames.emplace_back(name.begin(), name.end());  // ASCII
            // exceptionNames.back() is the string just added, so each entry is built from its own
            // stored element and never from a temporary.
            classes.push_back({exceptionNames.back(), createExceptionClass, true});
        }
    }
};

// The static local is built on the first call, and C++ guarantees that this construction happens
// once even when several threads call at the same time. The table is never changed afterwards.
const std::vector<BuiltinClass>& classTable() {
    static const ClassTable table;
    // Only classes is exposed; exceptionNames stays inside the table to keep the text that the
    // entries were built from alive.
    return table.classes;
}

}  // namespace

// This covers kFunctions only, so the set operators stay out of every listing built from this
// span.
std::span<const BuiltinFunction> builtinFunctions() {
    return kFunctions;
}

// The span points into the static table, so it stays valid for the rest of the program.
std::span<const BuiltinClass> builtinClasses() {
    return classTable();
}

// Searches kFunctions, then kSetOperators, comparing with sameName. The first match wins, and the
// returned pointer into a static array stays valid for the program's life; a name found in neither
// table gives nullptr. Set operators are reachable here by their blank-holding names, such as "set
// union", so the calls the parser writes for set operations can be looked up like any other
// function.
const BuiltinFunction* findBuiltinFunction(std::u16string_view name) {
    for (const auto& function : kFunctions) {
        if (sameName(function.name, name)) {
            return &function;
        }
    }
    // Set operators are searched second. No name in kFunctions holds a blank, so these names
    // cannot shadow or be shadowed by a script-visible function.
    for (const auto& function : kSetOperators) {
        if (sameName(function.name, name)) {
            return &function;
        }
    }
    return nullptr;
}

// Keeps each category the first time it appears while walking kFunctions in order, using a linear
// search of the few found so far. With the table as written, the result is Text, Conversion,
// Numbers, Dates, Variables, Other. kSetOperators is not walked, so its kOther entries add
// nothing.
std::vector<std::u16string_view> builtinCategories() {
    std::vector<std::u16string_view> categories;
    for (const auto& function : kFunctions) {
        if (std::find(categories.begin(), categories.end(), function.category) ==
            categories.end()) {
            categories.push_back(function.category);
        }
    }
    return categories;
}

// A linear search of the class table with sameName. The first matching entry wins, and nullptr
// means that no built-in class has that name.
const BuiltinClass* findBuiltinClass(std::u16string_view name) {
    for (const auto& builtinClass : classTable()) {
        if (sameName(builtinClass.name, name)) {
            return &builtinClass;
        }
    }
    return nullptr;
}

}  // namespace tarn::script
