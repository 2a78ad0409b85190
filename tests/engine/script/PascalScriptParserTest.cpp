// The PascalScript front end: Pascal precedence, the features C++Script has no spelling for
// (case ranges, repeat, downto, with, sets, '' and #codes, nested routines, Result, Exit,
// arrays with low bounds, uses), and its errors with exact message, line and column.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScriptTestSupport.h"
#include "engine/script/PascalScriptParser.h"
#include "engine/value/ScriptObject.h"

namespace tarn::script {
namespace {

using testing::OutScript;
using testing::PinnedFormats;

struct ExpressionCase {
    const char16_t* expression;
    const char* expected;
};

// Relational loosest, then + - or xor, then * / div mod and shl shr, then not and signs.
const ExpressionCase kExpressions[] = {
    {u"2 + 3 * 4", "14"},
    {u"7 - 2 - 1", "4"},
    {u"1 + 2 = 3", "True"},
    {u"not 1 = 3", "False"},
    {u"6 or 1 and 2", "6"},
    {u"1 shl 2 + 1", "5"},
    {u"1 xor 3 = 2", "True"},
    {u"2 * 3 mod 4", "2"},
    {u"10 div 3 * 3", "9"},
    {u"-2 * 3", "-6"},
    {u"(1 < 2) and not (2 < 1)", "True"},
    {u"3 in [1, 3..5]", "True"},
    {u"'a' + #66 + #$43", "aBC"},
    {u"$FF + 1", "256"},
    {u"nil = nil", "True"},
    {u"TRUE Or False", "True"},
};

TEST(PascalScriptParser, ExpressionsFollowPascalPrecedence) {
    PinnedFormats formats;
    Script script;
    script.setLanguage(ScriptLanguage::PascalScript);
    for (const ExpressionCase& c : kExpressions) {
        EXPECT_EQ(platform::utf16ToUtf8(script.evaluate(c.expression).toText()), c.expected)
            << platform::utf16ToUtf8(c.expression);
    }
}

TEST(PascalScriptParser, ExpressionWithTextLeftOverFails) {
    try {
        PascalScriptParser::parseExpression(u"1 + 2 3");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Expected end of expression but found number");
        EXPECT_EQ(e.position().column, 7);
    }
}

struct ProgramCase {
    const char* name;
    const char16_t* source;
    const char* expected;  // Out() lines joined by '\n'
};

const ProgramCase kPrograms[] = {
    {"CaseListsRangesAndElse",
     u"procedure Kind(v: Variant);\n"
     u"begin\n"
     u"  case v of\n"
     u"    1, 2: Out('small');\n"
     u"    3..5, 10: Out('mid');\n"
     u"    6..7: ;\n"
     u"  else\n"
     u"    Out('other'); Out('!')\n"
     u"  end\n"
     u"end;\n"
     u"begin Kind(2); Kind(4); Kind(10); Kind(7); Kind(8) end.",
     "small\nmid\nmid\nother\n!"},
    {"RepeatRunsOnce",
     u"var i: Integer;\nbegin i := 10; repeat Out(i); i := i + 1 until i > 3 end.", "10"},
    {"ForDowntoAndEmptyRange",
     u"var i: Integer;\nbegin for i := 3 downto 1 do Out(i); for i := 5 to 1 do Out('never') end.",
     "3\n2\n1"},
    {"WithObject",
     u"var L, M: TStringList;\n"
     u"begin\n"
     u"  L := TStringList.Create; M := TStringList.Create;\n"
     u"  with L do begin Add('b'); Add('a'); Sort; Out(Count) end;\n"
     u"  with L, M do Add('c');\n"
     u"  Out(L.CommaText + '|' + M.CommaText);\n"
     u"  L.Free; M.Free\n"
     u"end.",
     "2\na,b|c"},
    {"SetsWithRanges",
     u"var i: Integer; s: string;\n"
     u"begin for i := 0 to 6 do if i in [1, 3..5] then s := s + 'T' else s := s + 'F'; Out(s);\n"
     u"  Out('c' in ['a'..'d']) end.",
     "FTFTTTF\nTrue"},
    {"QuotesAndCharacterCodes",
     u"begin Out('it''s'); Out(Length('a'#13#10'b')); Out(#$41#66'C'); Out(''''); Out(Ord(#9)) "
     u"end.",
     "it's\n4\nABC\n'\n9"},
    {"NestedRoutinesWithVarParameters",
     u"procedure Outer(var total: Integer);\n"
     u"var step: Integer;\n"
     u"  procedure Add(var t: Integer);\n"
     u"  begin t := t + step end;\n"
     u"  function Twice: Integer;\n"
     u"  begin Add(total); Add(total); Result := total end;\n"
     u"begin step := 5; Out(Twice) end;\n"
     u"var n: Integer;\n"
     u"begin n := 1; Outer(n); Out(n) end.",
     "11\n11"},
    {"ResultAndFunctionName",
     u"function Sum(a, b: Integer): Integer;\n"
     u"begin Result := a; Result := Result + b end;\n"
     u"function Name: string;\n"
     u"begin Name := 'by name' end;\n"
     u"function Fact(n: Integer): Integer;\n"
     u"begin if n <= 1 then Fact := 1 else Fact := n * Fact(n - 1) end;\n"
     u"begin Out(Sum(2, 3)); Out(Name); Out(Fact(6)) end.",
     "5\nby name\n720"},
    {"ExitKeepsResultAndExitWithValue",
     u"function F: Integer;\n"
     u"begin Result := 5; Exit; Result := 6 end;\n"
     u"function G(x: Integer): string;\n"
     u"begin if x > 0 then Exit('positive'); Result := 'other' end;\n"
     u"begin Out(F); Out(G(1)); Out(G(-1)) end.",
     "5\npositive\nother"},
    {"ArraysCountFromTheirLowBound",
     u"const Lo = 1; Hi = Lo + 2;\n"
     u"var a: array[Lo..Hi] of Integer; b: array[-2..2] of string;\n"
     u"    g: array[1..2, 5..6] of Integer; i: Integer;\n"
     u"begin\n"
     u"  for i := Lo to Hi do a[i] := i * 10; Out(a[1] + a[3]);\n"
     u"  b[-2] := 'x'; b[2] := 'y'; Out(b[-2] + b[0] + b[2]);\n"
     u"  g[2, 6] := 7; g[1][5] := 1; Out(g[2][6] + g[1, 5]); Out(Length(a))\n"
     u"end.",
     "40\nxy\n8\n3"},
    {"DynamicArrayHoldsAnyArray",
     u"var d: array of array[1..2] of Integer;\nbegin d := [3, 4]; Out(d[1]) end.", "4"},
    {"MethodsWithoutBrackets",
     u"var L: TStringList;\n"
     u"begin L := TStringList.Create; L.Add('x'); L.Clear; Out(L.Count); L.Free end.",
     "0"},
    {"KeywordsIgnoreCase",
     u"VAR x: INTEGER;\nBEGIN X := 2; IF x = 2 THEN Out('two') ELSE Out('?') END.", "two"},
    {"EmptyStatementsAndThenParts",
     u"var b: Boolean;\nbegin ;; if b then else Out('else'); begin end; if not b then ; Out('ok'); "
     u"end.",
     "else\nok"},
    {"ShortCircuitGuardsAndBitwiseIntegers",
     u"var L: TStringList;\n"
     u"begin if (L <> nil) and (L.Count > 0) then Out('never') else Out('guarded');\n"
     u"  Out((5 and 3) + (4 or 1)) end.",
     "guarded\n6"},
    {"ProgramHeadingUnitNamesAndTextAfterEnd",
     u"program Report1;\nuses Classes, SysUtils;\nbegin Out('run') end.\nanything here is not read",
     "run"},
    {"TryExceptAndFinally",
     u"var z: Integer;\n"
     u"begin\n"
     u"  try try Out(1 div z) finally Out('finally') end\n"
     u"  except Out(ExceptionMessage) end\n"
     u"end.",
     "finally\nDivision by zero"},
    {"TypedConstantsAndStringLength",
     u"const Title: string = 'T';\nvar s: string[10];\nbegin s := Title + 'x'; Out(s) end.", "Tx"},
    {"ScriptWithoutMainBlock", u"procedure Handler; begin Out('x') end;", ""},
};

void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.name;
}

class PascalScriptPrograms : public ::testing::TestWithParam<ProgramCase> {
protected:
    PinnedFormats m_formats;
};

TEST_P(PascalScriptPrograms, PrintExpected) {
    OutScript script(ScriptLanguage::PascalScript);
    EXPECT_EQ(script.run(GetParam().source), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Features, PascalScriptPrograms, ::testing::ValuesIn(kPrograms),
                         [](const auto& param) { return std::string(param.param.name); });

struct ErrorCase {
    const char* name;
    const char16_t* source;
    const char* message;
    int line;
    int column;
    const char* outputBefore;  // what ran before the error ("" for compile errors)
};

const ErrorCase kErrors[] = {
    // Syntax: nothing runs.
    {"MissingSemicolon", u"begin\n  Out(1)\n  Out(2);\nend.", "Expected ';' but found 'Out'", 3, 3,
     ""},
    {"EqualsForAssignment", u"var x: Integer;\nbegin x = 5 end.", "Expected ':=' but found '='", 2,
     9, ""},
    {"MissingEnd", u"begin Out(1);", "Expected 'end' but found end of file", 1, 14, ""},
    {"MissingThen", u"begin if 1 > 0 Out(1) end.", "Expected 'then' but found 'Out'", 1, 16, ""},
    {"MissingDo", u"begin while False Out(1) end.", "Expected 'do' but found 'Out'", 1, 19, ""},
    {"MissingUntil", u"begin repeat Out(1) end.", "Expected ';' but found 'end'", 1, 21, ""},
    {"ForWithoutTo", u"var i: Integer;\nbegin for i := 1 do ; end.", "Expected 'to' but found 'do'",
     2, 18, ""},
    {"TryWithoutHandler", u"begin try Out(1) end end.", "Expected ';' but found 'end'", 1, 18, ""},
    {"StatementBeforeBegin", u"x := 1;", "Expected 'begin' but found 'x'", 1, 1, ""},
    {"NotAStatement", u"begin 42 end.", "Expected statement but found number", 1, 7, ""},
    {"UnterminatedString", u"begin Out('abc) end.", "Unterminated string", 1, 11, ""},
    {"UnterminatedComment", u"{ never closed\nbegin end.", "Unterminated comment", 1, 1, ""},
    {"BadCharacter", u"begin Out(1 @ 2) end.", "Unexpected character '@'", 1, 13, ""},
    {"BadCharacterCode", u"begin Out(#70000) end.", "Invalid character code", 1, 11, ""},
    {"ArrayBoundNotConstant", u"var n: Integer;\n    a: array[1..n] of Integer;\nbegin end.",
     "Integer constant expected", 2, 17, ""},
    {"ArrayBoundsReversed", u"var a: array[5..1] of Integer;\nbegin end.",
     "The upper bound is below the lower bound", 1, 17, ""},
    {"ArrayTooLarge", u"var a: array[1..100000, 1..100000] of Integer;\nbegin end.",
     "Array too large", 1, 8, ""},
    {"MissingUsedFile", u"uses 'nothere.pas';\nbegin end.", "Cannot read used file 'nothere.pas'",
     1, 6, ""},
    {"CallOfNonFunction", u"begin (1)(2) end.", "Expected statement but found '('", 1, 7, ""},
    // Resolver: nothing runs.
    {"UnknownFunction", u"begin\n  Out(1);\n  Foo(1);\nend.", "Unknown function 'Foo'", 3, 3, ""},
    {"HostFunctionArguments", u"begin Out(1, 2) end.",
     "Too many arguments in call to 'Out': 1 expected, 2 given", 1, 7, ""},
    {"BreakOutsideLoop", u"begin break end.", "'break' outside a loop", 1, 7, ""},
    {"AssignToConstant", u"const N = 1;\nbegin N := 2 end.", "Cannot assign to 'N'", 2, 7, ""},
    {"VarArgumentNotVariable", u"procedure P(var x: Integer); begin end;\nbegin P(1) end.",
     "Argument 1 of 'P' must be a variable", 2, 9, ""},
    {"Redeclared", u"var a: Integer;\n    a: string;\nbegin end.", "'a' is already declared", 2, 5,
     ""},
    {"ExitValueInProcedure", u"procedure P; begin Exit(1) end;\nbegin end.",
     "A procedure cannot return a value", 1, 20, ""},
    {"ForCounterNotVariable", u"begin for Pi := 1 to 2 do ; end.",
     "The loop counter must be a variable", 1, 11, ""},
    // Run time: the failing statement's place.
    {"DivisionByZero", u"var z: Integer;\nbegin\n  Out('a');\n  Out(1 div z);\nend.",
     "Division by zero", 4, 3, "a"},
    {"ErrorInsideNestedRoutine",
     u"procedure Outer;\n  procedure Inner;\n  begin\n    Out(StrToInt('x'))\n  end;\n"
     u"begin Inner end;\nbegin Outer end.",
     "'x' is not a valid integer value", 4, 5, ""},
    {"IndexBelowLowBound", u"var a: array[1..3] of Integer;\nbegin a[3] := 1; a[0] := 1 end.",
     "Index out of range (-1)", 2, 18, ""},
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class PascalScriptErrors : public ::testing::TestWithParam<ErrorCase> {
protected:
    PinnedFormats m_formats;
};

TEST_P(PascalScriptErrors, ReportMessageAndPosition) {
    const ErrorCase& c = GetParam();
    OutScript script(ScriptLanguage::PascalScript);
    script.script().setSource(c.source, "report.fr3");
    try {
        script.script().run();
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
        EXPECT_EQ(e.position().line, c.line);
        EXPECT_EQ(e.position().column, c.column);
        EXPECT_EQ(e.position().file, "report.fr3");
    }
    EXPECT_EQ(script.output(), c.outputBefore);
}

INSTANTIATE_TEST_SUITE_P(Errors, PascalScriptErrors, ::testing::ValuesIn(kErrors),
                         [](const auto& param) { return std::string(param.param.name); });

std::u16string repeated(std::u16string_view piece, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

TEST(PascalScriptParser, DeepNestingIsRejectedNotCrashed) {
    OutScript script(ScriptLanguage::PascalScript);
    const std::u16string sources[] = {
        u"begin Out(" + repeated(u"(", 5000) + u"1) end.",
        u"begin Out(" + repeated(u"not ", 5000) + u"1) end.",
        u"var a: " + repeated(u"array of ", 3000) + u"Integer;\nbegin end.",
        repeated(u"begin ", 3000),
        u"begin " + repeated(u"if True then ", 3000) + u"Out(1) end.",
    };
    for (const std::u16string& source : sources) {
        try {
            script.run(source);
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), "Nesting too deep");
        }
    }
}

TEST(PascalScriptParser, StepLimitStopsEndlessRepeat) {
    OutScript script(ScriptLanguage::PascalScript);
    script.script().setStepLimit(10000);
    try {
        script.run(u"begin repeat until False end.");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Step limit reached");
    }
}

class PascalScriptUses : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("tarn_pascal_uses_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }

    std::filesystem::path m_dir;
};

TEST_F(PascalScriptUses, UsedFilesGiveDeclarationsAndRunTheirMainBlocksFirst) {
    write("lib.pas",
          "uses 'consts.pas';\nvar Counter: Integer;\n"
          "function Twice(x: Integer): Integer; begin Result := x * Factor end;\n"
          "begin Counter := 10; Out('lib') end.");
    write("consts.pas", "const Factor = 2;");
    OutScript script(ScriptLanguage::PascalScript);
    script.script().setSource(u"uses 'lib.pas';\nbegin Out(Twice(Counter)) end.",
                              m_dir / "report.pas");
    script.script().run();
    EXPECT_EQ(script.output(), "lib\n20");
    EXPECT_EQ(script.script().variable(u"counter")->toText(), u"10");
}

TEST_F(PascalScriptUses, ErrorInUsedFileNamesThatFile) {
    write("bad.pas", "procedure P;\nbegin\n  Out(1)\n  Out(2)\nend;");
    OutScript script(ScriptLanguage::PascalScript);
    script.script().setSource(u"uses 'bad.pas';\nbegin end.", m_dir / "report.pas");
    try {
        script.script().run();
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.formatted(), "bad.pas:4:3: Expected ';' but found 'Out'");
    }
}

TEST_F(PascalScriptUses, EachFileIsReadOnceEvenInACircle) {
    write("a.pas", "uses 'b.pas', 'a.pas';\nbegin Out('a') end.");
    write("b.pas", "uses './a.pas';\nbegin Out('b') end.");
    OutScript script(ScriptLanguage::PascalScript);
    script.script().setSource(u"uses 'a.pas', 'b.pas';\nbegin Out('main') end.",
                              m_dir / "report.pas");
    script.script().run();
    EXPECT_EQ(script.output(), "b\na\nmain");
}

TEST_F(PascalScriptUses, LongChainStopsAtTheDepthLimit) {
    for (int i = 0; i < 20; ++i) {
        write("u" + std::to_string(i) + ".pas", "uses 'u" + std::to_string(i + 1) + ".pas';");
    }
    OutScript script(ScriptLanguage::PascalScript);
    script.script().setSource(u"uses 'u0.pas';\nbegin end.", m_dir / "report.pas");
    try {
        script.script().run();
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.formatted(), "u15.pas:1:6: Uses nested too deep at 'u16.pas'");
    }
}

// A report object for `with` and event procedures: Text and a Clear method.
class FakeMemo final : public ScriptObject {
public:
    std::u16string_view className() const override { return u"TfrxMemoView"; }
    bool hasProperty(std::u16string_view name) const override { return sameName(name, u"Text"); }
    Value getProperty(std::u16string_view) override { return Value(text); }
    void setProperty(std::u16string_view, const Value& value) override { text = value.toText(); }
    std::u16string text;
};

TEST(PascalScriptHost, EventProcedureVariablesReportVariablesAndWithOnHostObject) {
    PinnedFormats formats;
    OutScript script(ScriptLanguage::PascalScript);
    auto memo = std::make_shared<FakeMemo>();
    script.script().addGlobalObject(u"Memo1", memo);
    script.script().setReportVariableResolver([](std::u16string_view name) {
        return name == u"Company" ? std::optional<Value>(Value(u"Example Ltd")) : std::nullopt;
    });
    script.run(
        u"var Rv1: Integer;\n"
        u"procedure Memo1OnBeforePrint(Sender: TfrxComponent);\n"
        u"begin with Memo1 do Text := <Company> + ' ' + IntToStr(Rv1) end;\n"
        u"begin Rv1 := 7 end.");
    EXPECT_EQ(script.script().variable(u"RV1")->toText(), u"7");
    EXPECT_FALSE(script.script().variable(u"Nothing").has_value());
    ASSERT_TRUE(script.script().hasProcedure(u"memo1onbeforeprint"));
    const Value sender(std::static_pointer_cast<ScriptObject>(memo));
    script.script().callProcedure(u"Memo1OnBeforePrint", std::span<const Value>(&sender, 1));
    EXPECT_EQ(memo->text, u"Example Ltd 7");
    EXPECT_EQ(script.script().evaluate(u"<Company> + '!'").toText(), u"Example Ltd!");
    EXPECT_EQ(script.script().evaluate(u"Memo1.Text").toText(), u"Example Ltd 7");
}

}  // namespace
}  // namespace tarn::script
