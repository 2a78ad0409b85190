// Host function declarations as the report module registers them.
#include <gtest/gtest.h>

#include "engine/script/DeclarationParser.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

using T = DeclaredType;

// One heading, with the name, parameter types in order and result type it must give.
struct DeclarationCase {
    const char16_t* text;
    const char16_t* name;
    std::vector<DeclaredType> params;
    DeclaredType result;
};

// Names sharing a type, as shs,kal, each get that type, and a ';' right before ')' is accepted. A
// procedure's result is Variant, the keyword matches in any case, and brackets may be left out.
// The var, const and out modifiers are taken: an untyped const gives Variant, TStringList gives
// Object, and a default after '=' is passed over.
const DeclarationCase kDeclarations[] = {
    {u"function Is_Update(path:String;): Integer;", u"Is_Update", {T::Text}, T::Integer},
    {u"function Load_Data(path:String;shs,kal:Integer;as_dat,ta_dat:String): String;",
     u"Load_Data",
     {T::Text, T::Integer, T::Integer, T::Text, T::Text},
     T::Text},
    {u"function Get_Data(d,id:Integer): double;", u"Get_Data", {T::Integer, T::Integer}, T::Double},
    {u"function Send_SmsSilent(LineNumber,UserName,Password,Body,Receiver:String;min_tim,"
     u"is_flash:Integer): String;",
     u"Send_SmsSilent",
     {T::Text, T::Text, T::Text, T::Text, T::Text, T::Integer, T::Integer},
     T::Text},
    {u"function http_get(url: String): String;", u"http_get", {T::Text}, T::Text},
    {u"function ClearFormField(): String;", u"ClearFormField", {}, T::Text},
    {u"function Day_To_Date(day:Integer;dat:String): String;",
     u"Day_To_Date",
     {T::Integer, T::Text},
     T::Text},
    {u"procedure Out(x: Variant);", u"Out", {T::Variant}, T::Variant},
    {u"FUNCTION NoBrackets: TDateTime", u"NoBrackets", {}, T::DateTime},
    {u"procedure P(var a: Integer; const b; out c: TStringList = nil);",
     u"P",
     {T::Integer, T::Variant, T::Object},
     T::Variant},
};

TEST(DeclarationParser, ParsesRegisteredDeclarations) {
    for (const DeclarationCase& c : kDeclarations) {
        // parameterCount must equal the number of types, and the declaration text is kept exactly
        // as given.
        const FunctionInfo info = parseFunctionDeclaration(c.text);
        EXPECT_EQ(info.name, c.name) << platform::utf16ToUtf8(c.text);
        EXPECT_EQ(info.parameterTypes, c.params) << platform::utf16ToUtf8(c.text);
        EXPECT_EQ(info.parameterCount, static_cast<int>(c.params.size()));
        EXPECT_EQ(info.resultType, c.result) << platform::utf16ToUtf8(c.text);
        EXPECT_EQ(info.declaration, c.text);
    }
}

struct BadCase {
    const char16_t* text;
    const char* message;
    int column;
};

// The column is the one-based column where the unexpected word starts. In 'function F(a: Integer):
// ;' the ';' stands at 25, and in 'function (' the '(' stands at 10.
const BadCase kBad[] = {
    {u"func F(): Integer;",
     "Invalid function declaration: expected 'function' or 'procedure' but found 'func'", 1},
    {u"function (a: Integer): Integer;",
     "Invalid function declaration: expected function name but found '('", 10},
    {u"function F(a: Integer): ;", "Invalid function declaration: expected type name but found ';'",
     25},
    {u"function F(a: Integer);", "Invalid function declaration: expected ':' but found ';'", 23},
    {u"function F(a b);", "Invalid function declaration: expected ';' or ')' but found 'b'", 14},
    {u"procedure P; extra",
     "Invalid function declaration: expected end of declaration but found 'extra'", 14},
};

TEST(DeclarationParser, RejectsMalformedHeadings) {
    for (const BadCase& c : kBad) {
        try {
            parseFunctionDeclaration(c.text);
            ADD_FAILURE() << "no error for " << platform::utf16ToUtf8(c.text);
        } catch (const ScriptError& e) {
            // what() carries the message alone, and the column comes separately from position().
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.position().column, c.column) << platform::utf16ToUtf8(c.text);
        }
    }
}

}  // namespace
}  // namespace tarn::script
