// One table of type names for both languages, so `int` and `Integer` cannot drift apart.
#include "engine/script/TypeNames.h"

#include <array>
#include <utility>

#include "engine/value/ScriptObject.h"

namespace tarn::script {
namespace {

using Entry = std::pair<std::u16string_view, DeclaredType>;
// Several names share one kind: Byte, Word and SmallInt all give Integer, Cardinal and LongWord
// give Int64, char gives Text, and float and Single give Double. The array's size must be raised
// when an entry is added, because a 33rd initializer does not compile.
constexpr std::array<Entry, 32> kTypes = {{
    {u"int", DeclaredType::Integer},        {u"Integer", DeclaredType::Integer},
    {u"LongInt", DeclaredType::Integer},    {u"SmallInt", DeclaredType::Integer},
    {u"ShortInt", DeclaredType::Integer},   {u"Byte", DeclaredType::Integer},
    {u"Word", DeclaredType::Integer},       {u"long", DeclaredType::Int64},
    {u"Int64", DeclaredType::Int64},        {u"Cardinal", DeclaredType::Int64},
    {u"LongWord", DeclaredType::Int64},     {u"double", DeclaredType::Double},
    {u"float", DeclaredType::Double},       {u"Extended", DeclaredType::Double},
    {u"Real", DeclaredType::Double},        {u"Single", DeclaredType::Double},
    {u"Currency", DeclaredType::Double},    {u"string", DeclaredType::Text},
    {u"char", DeclaredType::Text},          {u"WideString", DeclaredType::Text},
    {u"AnsiString", DeclaredType::Text},    {u"WideChar", DeclaredType::Text},
    {u"AnsiChar", DeclaredType::Text},      {u"UnicodeString", DeclaredType::Text},
    {u"bool", DeclaredType::Boolean},       {u"Boolean", DeclaredType::Boolean},
    {u"variant", DeclaredType::Variant},    {u"OleVariant", DeclaredType::Variant},
    {u"TDateTime", DeclaredType::DateTime}, {u"TDate", DeclaredType::DateTime},
    {u"TTime", DeclaredType::DateTime},     {u"TObject", DeclaredType::Object},
}};

}  // namespace

// This is a linear scan of the table in which the first match wins. The comparison ignores case,
// so "INTEGER" gives Integer and "string" gives Text. A class name such as "TStringList" finds no
// entry and gives nullopt.
std::optional<DeclaredType> builtinTypeFromName(std::u16string_view name) {
    for (const Entry& entry : kTypes) {
        if (sameName(entry.first, name)) {
            return entry.second;
        }
    }
    return std::nullopt;
}

}  // namespace tarn::script
