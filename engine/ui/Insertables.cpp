// The memo editor's insertables, with the built-ins' help texts.
#include "engine/ui/Insertables.h"

#include <algorithm>
#include <map>

#include "engine/builtins/Builtins.h"

namespace tarn::ui {
namespace {

constexpr BuiltinHelp kHelp[] = {
    {u"Length", u"Text", u"Length(S): the number of characters of S."},
    {u"Copy", u"Text", u"Copy(S, Index, Count): Count characters of S from Index (1-based)."},
    {u"Pos", u"Text", u"Pos(Sub, S): where Sub first starts in S, 0 when it does not."},
    {u"Delete", u"Text", u"Delete(S, Index, Count): removes characters from the variable S."},
    {u"Insert", u"Text", u"Insert(Sub, S, Index): puts Sub into the variable S at Index."},
    {u"Trim", u"Text", u"Trim(S): S without leading and trailing blanks."},
    {u"TrimLeft", u"Text", u"TrimLeft(S): S without leading blanks."},
    {u"TrimRight", u"Text", u"TrimRight(S): S without trailing blanks."},
    {u"UpperCase", u"Text", u"UpperCase(S): S with a-z in capitals."},
    {u"LowerCase", u"Text", u"LowerCase(S): S with A-Z in small letters."},
    {u"AnsiUpperCase", u"Text", u"AnsiUpperCase(S): S in capitals, every alphabet."},
    {u"AnsiLowerCase", u"Text", u"AnsiLowerCase(S): S in small letters, every alphabet."},
    {u"CompareText", u"Text", u"CompareText(A, B): compares without regard to case; 0 if equal."},
    {u"StringOfChar", u"Text", u"StringOfChar(C, Count): C repeated Count times."},
    {u"Chr", u"Text", u"Chr(Code): the character of a code."},
    {u"Ord", u"Text", u"Ord(C): the code of a character."},
    {u"QuotedStr", u"Text", u"QuotedStr(S): S in single quotes, inner quotes doubled."},
    {u"NameCase", u"Text", u"NameCase(S): each word with a capital first letter."},
    {u"IntToStr", u"Conversion", u"IntToStr(N): the whole number N as text."},
    {u"StrToInt", u"Conversion", u"StrToInt(S): the whole number S holds; an error if none."},
    {u"StrToIntDef", u"Conversion", u"StrToIntDef(S, Default): the number in S, else Default."},
    {u"FloatToStr", u"Conversion", u"FloatToStr(X): the number X as text."},
    {u"StrToFloat", u"Conversion", u"StrToFloat(S): the number S holds; an error if none."},
    {u"VarToStr", u"Conversion", u"VarToStr(V): any value as text; empty for null."},
    {u"DateToStr", u"Conversion", u"DateToStr(D): the date as the short date text."},
    {u"TimeToStr", u"Conversion", u"TimeToStr(T): the time as the long time text."},
    {u"DateTimeToStr", u"Conversion", u"DateTimeToStr(D): date and time as text."},
    {u"StrToDate", u"Conversion", u"StrToDate(S): the date written in S."},
    {u"StrToTime", u"Conversion", u"StrToTime(S): the time written in S."},
    {u"StrToDateTime", u"Conversion", u"StrToDateTime(S): the date and time written in S."},
    {u"ValidInt", u"Conversion", u"ValidInt(S): whether S holds a whole number."},
    {u"ValidFloat", u"Conversion", u"ValidFloat(S): whether S holds a number."},
    {u"IsValidDate", u"Conversion", u"IsValidDate(S): whether S holds a date."},
    {u"ValidDate", u"Conversion", u"ValidDate(S): whether S holds a date."},
    {u"Format", u"Conversion", u"Format(Pattern, [V1, V2]): values put into %d %s %f %.2f %x."},
    {u"FormatFloat", u"Conversion", u"FormatFloat(Pattern, X): X by a pattern such as #,##0.00."},
    {u"FormatDateTime", u"Conversion", u"FormatDateTime(Pattern, D): D by a pattern: yyyy/mm/dd."},
    {u"Round", u"Numbers", u"Round(X): the nearest whole number, halves to even."},
    {u"Trunc", u"Numbers", u"Trunc(X): the whole part of X."},
    {u"Int", u"Numbers", u"Int(X): the whole part of X as a number."},
    {u"Frac", u"Numbers", u"Frac(X): the fraction part of X."},
    {u"Abs", u"Numbers", u"Abs(X): X without its sign."},
    {u"Sqrt", u"Numbers", u"Sqrt(X): the square root of X."},
    {u"Sin", u"Numbers", u"Sin(X): the sine of X (radians)."},
    {u"Cos", u"Numbers", u"Cos(X): the cosine of X (radians)."},
    {u"ArcTan", u"Numbers", u"ArcTan(X): the arc tangent of X (radians)."},
    {u"Exp", u"Numbers", u"Exp(X): e to the power X."},
    {u"Ln", u"Numbers", u"Ln(X): the natural logarithm of X."},
    {u"Pi", u"Numbers", u"Pi: 3.14159..."},
    {u"Power", u"Numbers", u"Power(Base, Exponent)."},
    {u"Min", u"Numbers", u"Min(A, B): the smaller value."},
    {u"Max", u"Numbers", u"Max(A, B): the larger value."},
    {u"Random", u"Numbers", u"Random or Random(N): a number in [0, 1) or a whole number below N."},
    {u"Randomize", u"Numbers", u"Randomize: starts a new random sequence."},
    {u"Now", u"Dates", u"Now: the current date and time."},
    {u"Date", u"Dates", u"Date: today's date."},
    {u"Time", u"Dates", u"Time: the current time."},
    {u"EncodeDate", u"Dates", u"EncodeDate(Year, Month, Day): a date."},
    {u"DecodeDate", u"Dates", u"DecodeDate(D, Year, Month, Day): splits a date into variables."},
    {u"EncodeTime", u"Dates", u"EncodeTime(Hour, Min, Sec, MSec): a time."},
    {u"DecodeTime", u"Dates", u"DecodeTime(T, Hour, Min, Sec, MSec): splits a time."},
    {u"DayOfWeek", u"Dates", u"DayOfWeek(D): 1 for Sunday to 7 for Saturday."},
    {u"IncMonth", u"Dates", u"IncMonth(D, Months): the date some months later."},
    {u"DaysInMonth", u"Dates", u"DaysInMonth(D): the number of days of the date's month."},
    {u"IsLeapYear", u"Dates", u"IsLeapYear(Year): whether the year has 366 days."},
    {u"IIF", u"Other", u"IIF(Condition, IfTrue, IfFalse): one of two values."},
    {u"ShowMessage", u"Other", u"ShowMessage(S): shows a message."},
};

constexpr std::u16string_view kSystemVariables[] = {u"Date", u"Time", u"Page#", u"TotalPages#",
                                                    u"Line#"};

std::u16string bracketed(std::u16string_view inside) {
    return u"[" + std::u16string(inside) + u"]";
}

void addFunctions(const engine::Report& report, std::vector<Insertable>& out) {
    std::vector<Insertable> host;
    for (const script::FunctionInfo& function : report.functions()) {
        host.push_back({InsertableKind::Function, function.category, function.name,
                        bracketed(function.name + u"()"), function.description});
    }
    std::stable_sort(host.begin(), host.end(), [](const Insertable& a, const Insertable& b) {
        return a.category < b.category;
    });
    out.insert(out.end(), host.begin(), host.end());
    std::map<std::u16string_view, std::vector<Insertable>> builtins;
    for (const script::BuiltinFunction& function : script::builtinFunctions()) {
        const BuiltinHelp* help = builtinHelpOf(function.name);
        const std::u16string_view category = help != nullptr ? help->category : u"Other";
        builtins[category].push_back(
            {InsertableKind::Function, std::u16string(category), std::u16string(function.name),
             bracketed(std::u16string(function.name) + (function.maxArgs == 0 ? u"" : u"()")),
             help != nullptr ? std::u16string(help->description) : std::u16string()});
    }
    for (std::u16string_view category : {u"Text", u"Conversion", u"Numbers", u"Dates", u"Other"}) {
        const auto found = builtins.find(category);
        if (found != builtins.end()) {
            out.insert(out.end(), found->second.begin(), found->second.end());
        }
    }
}

}  // namespace

const BuiltinHelp* builtinHelpOf(std::u16string_view name) {
    for (const BuiltinHelp& help : kHelp) {
        if (engine::sameObjectName(help.name, name)) {
            return &help;
        }
    }
    return nullptr;
}

std::vector<Insertable> insertablesOf(const engine::Report& report,
                                      std::span<const std::u16string> extraDataSets) {
    std::vector<Insertable> out;
    for (const engine::ReportVariable& variable : report.document().variables()) {
        out.push_back({InsertableKind::Variable,
                       {},
                       variable.name,
                       bracketed(variable.name),
                       variable.expression});
    }
    for (std::u16string_view name : kSystemVariables) {
        out.push_back(
            {InsertableKind::SystemVariable, {}, std::u16string(name), bracketed(name), {}});
    }
    std::vector<std::u16string> dataSets;
    if (const engine::ReportObject* list = report.document().root().child(u"Datasets")) {
        for (const auto& item : list->children()) {
            dataSets.push_back(item->attribute(u"DataSetName"));
        }
    }
    dataSets.insert(dataSets.end(), extraDataSets.begin(), extraDataSets.end());
    for (const std::u16string& name : dataSets) {
        if (!name.empty() && std::none_of(out.begin(), out.end(), [&](const Insertable& item) {
                return item.kind == InsertableKind::DataSet && item.label == name;
            })) {
            out.push_back({InsertableKind::DataSet, {}, name, bracketed(name + u".\"Field\""), {}});
        }
    }
    addFunctions(report, out);
    return out;
}

}  // namespace tarn::ui
