// Whole programs with their expected output, one row per feature. Each row has a C++Script
// spelling and room for the PascalScript spelling of the same program; both must print the same.
#include <gtest/gtest.h>

#include "ScriptTestSupport.h"

namespace tarn::script {
namespace {

using testing::OutScript;
using testing::PinnedFormats;

// One row of kPrograms; its name also becomes the instance name of both tests, so it must stay
// unique and use only letters, digits and underscores.
struct ProgramCase {
    const char* name;
    // Run through OutScript::run in its default language, C++Script.
    const char16_t* cpp;     // C++Script
    const char16_t* pascal;  // PascalScript; null where the feature is C++Script's alone
    // OutScript::run drops the last line feed, so writing 7 then 9 matches "7\n9" with nothing
    // after, and booleans print as True and False in both languages. In MixedPlus a + with a text
    // operand concatenates, so 5 + "5" is 55, while "2" * 3 converts the text and gives 6; a
    // variant holding 1 keeps adding numbers to 6, while one starting as "" in TextAppendInLoop
    // collects 01234.
    const char* expected;    // Out() lines joined by '\n'
};

const ProgramCase kPrograms[] = {
    {"Hello", u"{ Out(\"hello\"); }", u"begin Out('hello'); end.", "hello"},
    {"QuotesAndComments", u"// line comment\n{ /* block\n comment */ Out('single' + \"double\"); }",
     u"// line comment\n"
     u"begin { block\n"
     u" comment } (* another *) Out('single' + 'double'); end.",
     "singledouble"},
    {"Escapes", u"{ Out(\"a\\tb|\\\\|\\\"q\\\"|\\'\"); }", u"begin Out('a'#9'b|\\|\"q\"|'''); end.",
     "a\tb|\\|\"q\"|'"},
    {"Precedence",
     u"{ Out(1 + 2 * 3); Out((1 + 2) * 3); Out(7 % 3); Out(7 / 2); Out(-7 % 3); "
     u"Out(2 + 3 * 4 - 10 / 5); Out(1 + 2 == 3 && 2 < 1 || true); }",
     u"begin Out(1 + 2 * 3); Out((1 + 2) * 3); Out(7 mod 3); Out(7 / 2); Out(-7 mod 3);\n"
     u"  Out(2 + 3 * 4 - 10 / 5); Out((1 + 2 = 3) and (2 < 1) or True); end.",
     "7\n9\n1\n3.5\n-1\n12\nTrue"},
    {"TypedVariablesConvert",
     u"int i = 2.5; int j = 3.5; double d = 1; string s = 42; bool b = 1;\n"
     u"{ Out(i); Out(j); Out(d / 4); Out(s + \"!\"); Out(b); }",
     u"var i: Integer = 2.5; j: Integer = 3.5; d: Double = 1; s: string = 42; b: Boolean = 1;\n"
     u"begin Out(i); Out(j); Out(d / 4); Out(s + '!'); Out(b); end.",
     "2\n4\n0.25\n42!\nTrue"},
    {"NamesIgnoreCase", u"int Count;\n{ count = 5; COUNT += 2; Out(Count); OUT(intTOstr(1)); }",
     u"VAR Count: Integer;\n"
     u"BEGIN count := 5; COUNT := Count + 2; Out(Count); OUT(intTOstr(1)); End.",
     "7\n1"},
    {"CompoundAssignment",
     u"{ int x = 10; x += 5; x -= 3; x *= 2; Out(x); double y = 9; y /= 2; Out(y);\n"
     u"  x++; x--; ++x; Out(x); string s = \"a\"; s += \"b\"; Out(s); }",
     u"var x: Integer; y: Double; s: string;\n"
     u"begin x := 10; x := x + 5; x := x - 3; x := x * 2; Out(x); y := 9; y := y / 2; Out(y);\n"
     u"  x := x + 1; x := x - 1; x := x + 1; Out(x); s := 'a'; s := s + 'b'; Out(s); end.",
     "24\n4.5\n25\nab"},
    {"IfElse",
     u"void Sign(int n) { if (n > 0) Out(\"+\"); else if (n < 0) Out(\"-\"); else Out(\"0\"); }\n"
     u"{ Sign(5); Sign(-2); Sign(0); }",
     u"procedure Sign(n: Integer);\n"
     u"begin if n > 0 then Out('+') else if n < 0 then Out('-') else Out('0'); end;\n"
     u"begin Sign(5); Sign(-2); Sign(0); end.",
     "+\n-\n0"},
    {"SwitchFallsThrough",
     u"void Show(int v) { switch (v) { case 1: Out(\"one\"); case 2: Out(\"two\"); break;\n"
     u"  case 3 + 1: Out(\"four\"); break; default: Out(\"other\"); } }\n"
     u"{ Show(1); Show(2); Show(4); Show(9); switch (\"b\") { case \"a\": Out(\"a\"); case \"b\":"
     u" Out(\"b\"); default: Out(\"d\"); } }",
     u"procedure Show(v: Integer);\n"
     u"begin case v of 1: begin Out('one'); Out('two') end; 2: Out('two');\n"
     u"  3 + 1: Out('four'); else Out('other') end; end;\n"
     u"begin Show(1); Show(2); Show(4); Show(9); case 'b' of 'a': begin Out('a'); Out('b'); "
     u"Out('d') end;\n"
     u"  'b': begin Out('b'); Out('d') end; else Out('d') end; end.",
     "one\ntwo\ntwo\nfour\nother\nb\nd"},
    {"Loops",
     u"{ int i = 0; while (i < 3) { i++; } Out(i);\n"
     u"  do { i--; } while (i > 0); Out(i);\n"
     u"  int sum = 0; for (int k = 1; k <= 10; k++) { if (k % 2 == 0) continue; if (k > 7) break;"
     u" sum += k; } Out(sum);\n"
     u"  for (;;) { i++; if (i == 4) break; } Out(i); }",
     u"var i, sum, k: Integer;\n"
     u"begin i := 0; while i < 3 do i := i + 1; Out(i);\n"
     u"  repeat i := i - 1 until not (i > 0); Out(i);\n"
     u"  sum := 0; for k := 1 to 10 do begin if k mod 2 = 0 then continue; if k > 7 then break;\n"
     u"  sum := sum + k; end; Out(sum);\n"
     u"  while True do begin i := i + 1; if i = 4 then break; end; Out(i); end.",
     "3\n0\n16\n4"},
    {"FunctionsAndRecursion",
     u"int Fib(int n) { if (n < 2) return n; return Fib(n - 1) + Fib(n - 2); }\n"
     u"double Half(double x) { return x / 2; }\n"
     u"string Greet(string who) { return \"hi \" + who; }\n"
     u"{ Out(Fib(15)); Out(Half(5)); Out(Greet(\"you\")); }",
     u"function Fib(n: Integer): Integer;\n"
     u"begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2); end;\n"
     u"function Half(x: Double): Double; begin Result := x / 2; end;\n"
     u"function Greet(who: string): string; begin Greet := 'hi ' + who; end;\n"
     u"begin Out(Fib(15)); Out(Half(5)); Out(Greet('you')); end.",
     "610\n2.5\nhi you"},
    {"ReferenceParameters",
     u"void Inc(int &x) { x = x + 1; }\n"
     u"void Swap(string &a, string &b) { string t = a; a = b; b = t; }\n"
     u"int n = 1; variant v = 5; TStringList list = new TStringList();\n"
     u"{ Inc(n); Inc(n); Out(n); Inc(v); Out(v); string x = \"1\", y = \"2\"; Swap(x, y);"
     u" Out(x + y); }",
     u"procedure Inc(var x: Integer); begin x := x + 1; end;\n"
     u"procedure Swap(var a, b: string); var t: string; begin t := a; a := b; b := t; end;\n"
     u"var n: Integer = 1; v: Variant = 5; list: TStringList; x, y: string;\n"
     u"begin list := TStringList.Create; Inc(n); Inc(n); Out(n); Inc(v); Out(v); x := '1'; y := "
     u"'2';\n"
     u"  Swap(x, y); Out(x + y); end.",
     "3\n6\n21"},
    {"ProcedureReturnAndExit",
     u"void P(int x) { if (x > 0) return; Out(\"negative\"); }\n"
     u"int Q() { exit; return 5; }\n"
     u"{ P(1); P(-1); Out(Q()); Out(\"end\"); exit; Out(\"never\"); }",
     u"procedure P(x: Integer); begin if x > 0 then exit; Out('negative'); end;\n"
     u"function Q: Integer; begin exit; Result := 5; end;\n"
     u"begin P(1); P(-1); Out(Q); Out('end'); exit; Out('never'); end.",
     "negative\n0\nend"},
    {"TextAppendInLoop",
     u"string s = \"\"; variant v = \"\";\n"
     u"{ for (int i = 0; i < 5; i++) { s = s + IntToStr(i) + \",\"; v += i; } Out(s); Out(v); }",
     u"var s: string = ''; v: Variant = ''; i: Integer;\n"
     u"begin for i := 0 to 4 do begin s := s + IntToStr(i) + ','; v := v + i; end; Out(s); Out(v); "
     u"end.",
     "0,1,2,3,4,\n01234"},
    {"VariantAppendStaysArithmetic", u"variant v = 1; { v = v + 2; v += 3; Out(v); }",
     u"var v: Variant = 1; begin v := v + 2; v := v + 3; Out(v); end.", "6"},
    {"TryCatch",
     u"{ int z = 0; try { Out(\"before\"); Out(1 % z); Out(\"not here\"); }\n"
     u"  catch { Out(\"caught: \" + ExceptionMessage); } Out(\"after\"); }",
     u"var z: Integer;\n"
     u"begin z := 0; try Out('before'); Out(1 mod z); Out('not here');\n"
     u"  except Out('caught: ' + ExceptionMessage); end; Out('after'); end.",
     "before\ncaught: Division by zero\nafter"},
    {"TryFinally",
     u"void F() { try { Out(\"body\"); return; } finally { Out(\"cleanup\"); } }\n"
     u"{ F(); try { try { Out(StrToInt(\"x1\")); } finally { Out(\"inner\"); } }"
     u" catch { Out(\"outer\"); } }",
     u"procedure F; begin try Out('body'); exit; finally Out('cleanup'); end; end;\n"
     u"begin F; try try Out(StrToInt('x1')); finally Out('inner'); end;\n"
     u"  except Out('outer'); end; end.",
     "body\ncleanup\ninner\nouter"},
    {"Arrays",
     u"int a[5]; string names[2];\n"
     u"{ a[0] = 3.7; a[4] = a[0] + 1; Out(a[0]); Out(a[4]); Out(a[2]); names[1] = \"x\";"
     u" Out(names[0] + names[1]); int grid[2][3]; grid[1][2] = 7; Out(grid[1][2]); }",
     u"var a: array[0..4] of Integer; names: array[0..1] of string; grid: array[0..1, 0..2] of "
     u"Integer;\n"
     u"begin a[0] := 3.7; a[4] := a[0] + 1; Out(a[0]); Out(a[4]); Out(a[2]); names[1] := 'x';\n"
     u"  Out(names[0] + names[1]); grid[1][2] := 7; Out(grid[1, 2]); end.",
     "4\n5\n0\nx\n7"},
    {"ConditionalAndShortCircuit",
     u"bool Loud() { Out(\"called\"); return true; }\n"
     u"{ Out(1 < 2 ? \"yes\" : \"no\"); bool t = false && Loud(); Out(t); t = true || Loud();"
     u" Out(t); Out(!t); }",
     u"function Loud: Boolean; begin Out('called'); Result := True; end;\n"
     u"var t: Boolean;\n"
     u"begin Out(IIF(1 < 2, 'yes', 'no')); t := False and Loud; Out(t); t := True or Loud;\n"
     u"  Out(t); Out(not t); end.",
     "yes\nFalse\nTrue\nFalse"},
    {"InOperator", u"{ Out(3 in [1, 2, 3]); Out(5 in [1, 2]); Out(\"b\" in [\"a\", \"b\"]); }",
     u"begin Out(3 in [1, 2, 3]); Out(5 in [1, 2]); Out('b' in ['a', 'b']); end.",
     "True\nFalse\nTrue"},
    {"StringList",
     u"{ TStringList l = new TStringList(); l.Add(\"b\"); l.Add(\"a\"); l.Sort(); Out(l.Count);\n"
     u"  Out(l.Strings[0]); Out(l[1]); l.Strings[0] = \"z\"; Out(l.CommaText); delete l; }",
     u"var l: TStringList;\n"
     u"begin l := TStringList.Create; l.Add('b'); l.Add('a'); l.Sort; Out(l.Count);\n"
     u"  Out(l.Strings[0]); Out(l[1]); l.Strings[0] := 'z'; Out(l.CommaText); l.Free; end.",
     "2\na\nb\nz,b"},
    {"FormatWithArray", u"{ Out(Format(\"%d-%s-%.2f\", [5, \"x\", 1.5])); }",
     u"begin Out(Format('%d-%s-%.2f', [5, 'x', 1.5])); end.", "5-x-1.50"},
    {"Define", u"#define N 3\n#define TEXT \"t\"\n{ Out(N * 2); Out(TEXT + N); }",
     u"const N = 3; TEXT = 't';\n"
     u"begin Out(N * 2); Out(TEXT + N); end.",
     "6\nt3"},
    {"ZeroArgumentBuiltinWithoutParentheses", u"{ double p = Pi; Out(Round(p * 100)); }",
     u"var p: Double; begin p := Pi; Out(Round(p * 100)); end.", "314"},
    {"BuiltinVarParameter",
     u"{ string s = \"abcdef\"; Delete(s, 2, 3); Out(s); int y, m, d; "
     u"DecodeDate(EncodeDate(2024, 2, 29), y, m, d); Out(y * 10000 + m * 100 + d); }",
     u"var s: string; y, m, d: Integer;\n"
     u"begin s := 'abcdef'; Delete(s, 2, 3); Out(s);\n"
     u"  DecodeDate(EncodeDate(2024, 2, 29), y, m, d); Out(y * 10000 + m * 100 + d); end.",
     "aef\n20240229"},
    {"EverydayRoutinesWriteTheirVariables",
     u"{ int i = 5; Inc(i); Inc(i, 10); Dec(i, 3); Out(i); char c = 'a'; Inc(c); Out(c);\n"
     u"  int n; Out(TryStrToInt(\"12\", n)); Out(n); double f; TryStrToFloat(\"2.5\", f); Out(f);\n"
     u"  TStringList l = new TStringList(); Out(Assigned(l)); FreeAndNil(l); Out(Assigned(l));\n"
     u"  string s = \"abc\"; SetLength(s, 2); Out(s);\n"
     u"  Out(StringReplace(\"a-b-B\", \"-B\", \"+\", [rfReplaceAll, rfIgnoreCase]));\n"
     u"  Out(FloatToStrF(1234.5, ffNumber, 15, 1)); }",
     u"var i, n: Integer; c: Char; f: Double; l: TStringList; s: string;\n"
     u"begin i := 5; Inc(i); Inc(i, 10); Dec(i, 3); Out(i); c := 'a'; Inc(c); Out(c);\n"
     u"  Out(TryStrToInt('12', n)); Out(n); TryStrToFloat('2.5', f); Out(f);\n"
     u"  l := TStringList.Create; Out(Assigned(l)); FreeAndNil(l); Out(Assigned(l));\n"
     u"  s := 'abc'; SetLength(s, 2); Out(s);\n"
     u"  Out(StringReplace('a-b-B', '-B', '+', [rfReplaceAll, rfIgnoreCase]));\n"
     u"  Out(FloatToStrF(1234.5, ffNumber, 15, 1)); end.",
     "13\nb\nTrue\n12\n2.5\nTrue\nFalse\nab\na++\n1,234.5"},
    // C++Script arrays count from 0, Pascal arrays from their declared low bound.
    {"HighAndLowOfArrays",
     u"{ int a[5]; int b[3]; Out(Low(a) + 1); Out(High(a) + 1); Out(Length(a)); Out(High(b));\n"
     u"  string s = \"abc\"; Out(High(s)); int t = 0;\n"
     u"  for (int i = Low(a); i <= High(a); i++) a[i] = i + 1;\n"
     u"  for (int i = Low(a); i <= High(a); i++) t += a[i]; Out(t); }",
     u"var a: array[1..5] of Integer; b: array[0..2] of Integer; s: string; i, t: Integer;\n"
     u"begin Out(Low(a)); Out(High(a)); Out(Length(a)); Out(High(b)); s := 'abc'; Out(High(s));\n"
     u"  for i := Low(a) to High(a) do a[i] := i; t := 0;\n"
     u"  for i := Low(a) to High(a) do t := t + a[i]; Out(t); end.",
     "1\n5\n5\n2\n3\n15"},
    {"IntegerOverflowWidens",
     u"variant v = 2147483647; long big = 3000000000;\n"
     u"{ v = v + 1; Out(v); Out(big * 2); }",
     u"var v: Variant = 2147483647; big: Int64 = 3000000000;\n"
     u"begin v := v + 1; Out(v); Out(big * 2); end.",
     "2147483648\n6000000000"},
    {"TextComparison", u"{ Out(\"a\" < \"b\"); Out(\"A\" == \"a\"); Out(\"abc\" != \"abd\"); }",
     u"begin Out('a' < 'b'); Out('A' = 'a'); Out('abc' <> 'abd'); end.", "True\nFalse\nTrue"},
    {"DateArithmetic", u"{ TDateTime d = EncodeDate(2024, 1, 31) + 1; Out(DateToStr(d)); }",
     u"var d: TDateTime; begin d := EncodeDate(2024, 1, 31) + 1; Out(DateToStr(d)); end.",
     "2024-02-01"},
    {"GlobalsInitialisedInOrder", u"int a = 5; int b = a * 2; int c;\n{ Out(b); Out(c); }",
     u"var a: Integer = 5; b: Integer = a * 2; c: Integer;\n"
     u"begin Out(b); Out(c); end.",
     "10\n0"},
    {"BlockScopes",
     u"int i = 100;\n{ for (int i = 0; i < 3; i++) { } Out(i); { int i = 7; Out(i); } Out(i); }",
     nullptr, "100\n7\n100"},
    {"TextIndexing", u"{ string s = \"hello\"; Out(s[1] + s[5]); }",
     u"var s: string; begin s := 'hello'; Out(s[1] + s[5]); end.", "ho"},
    {"MixedPlus", u"{ Out(\"n=\" + 5); Out(5 + \"5\"); Out(\"2\" * 3); }",
     u"begin Out('n=' + 5); Out(5 + '5'); Out('2' * 3); end.", "n=5\n55\n6"},
    {"UnaryAndBitOperators",
     u"{ Out(-(3)); Out(!true); Out(~5); Out(6 & 3); Out(6 | 3); Out(6 ^ 3); Out(1 << 4);"
     u" Out(256 >> 2); }",
     u"begin Out(-(3)); Out(not True); Out(not 5); Out(6 and 3); Out(6 or 3); Out(6 xor 3);\n"
     u"  Out(1 shl 4); Out(256 shr 2); end.",
     "-3\nFalse\n-6\n2\n7\n5\n16\n64"},
    {"CharIsText", u"{ char c = 'x'; Out(c + \"y\"); }",
     u"var c: Char; begin c := 'x'; Out(c + 'y'); end.", "xy"},
    {"Iif", u"{ Out(IIF(1 > 0, \"a\", \"b\")); }", u"begin Out(IIF(1 > 0, 'a', 'b')); end.", "a"},
    {"MultipleDeclarators", u"int a = 1, b = 2, c;\n{ Out(a + b + c); }",
     u"var a, b, c: Integer;\n"
     u"begin a := 1; b := 2; Out(a + b + c); end.",
     "3"},
    {"FunctionsInAnyOrder", u"{ Out(Later(2)); }\nint Later(int x) { return x * 21; }",
     u"function Later(x: Integer): Integer; forward;\n"
     u"function First: Integer; begin Result := Later(2); end;\n"
     u"function Later(x: Integer): Integer; begin Result := x * 21; end;\n"
     u"begin Out(First); end.",
     "42"},
};

// gtest finds this PrintTo by argument-dependent lookup, because it sits in the same namespace as
// ProgramCase, and prints only the row's name when a case fails instead of dumping the struct's
// bytes.
void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.name;
}

// Each test below runs once for every row of kPrograms, and gtest builds a new fixture for every
// run.
class ScriptProgramsTest : public ::testing::TestWithParam<ProgramCase> {
protected:
    // Constructed with the fixture, so the C locale's formats are pinned before each test body and
    // reset when the fixture is destroyed. Expected texts such as 2024-02-01 in DateArithmetic,
    // 1,234.5 from FloatToStrF and 3.5 with a point rely on these formats rather than the
    // machine's.
    PinnedFormats m_formats;
};

// Runs the C++Script spelling. Worked rows: Loops adds the odd k from 1 to 7, giving 1 + 3 + 5 + 7
// = 16, because even k continue and k = 9 breaks; FunctionsAndRecursion prints Fib(15) = 610;
// Arrays stores 3.7 in an int slot as 4, so a[4] is 5, and the unset a[2] reads 0.
TEST_P(ScriptProgramsTest, CppScriptPrintsExpected) {
    // OutScript defaults to C++Script; a new one is built for each test, so no output carries
    // over.
    OutScript script;
    // A ScriptError thrown by run escapes the test body, and gtest reports it as a failure of this
    // row. ProcedureReturnAndExit expects 0 from Q, because exit leaves before return 5 runs;
    // TryCatch expects "Division by zero" as the caught message of 1 % 0.
    EXPECT_EQ(script.run(GetParam().cpp), GetParam().expected);
}

// Runs the PascalScript spelling of the same row against the same expected text. In
// HighAndLowOfArrays the Pascal array is declared 1..5, so Low and High print 1 and 5 directly,
// while the C++Script array counts from 0 and adds 1 to print the same numbers; both sum 1 to 5 as
// 15.
TEST_P(ScriptProgramsTest, PascalScriptPrintsExpected) {
    // In the table shown only BlockScopes has no Pascal spelling; GTEST_SKIP marks that run as
    // skipped, not passed, and returns before any script is built.
    if (GetParam().pascal == nullptr) {
        GTEST_SKIP() << "a C++Script feature";
    }
    // The language must be given here, because OutScript's default is C++Script.
    OutScript script(ScriptLanguage::PascalScript);
    // Pascal rows spell C++Script's operators their own way: mod for %, = and <> for == and !=,
    // not, and, or, xor, shl and shr for the bit operators, and #9 for a tab beside a quoted
    // string, as in Escapes; not 5 gives -6, like ~5.
    EXPECT_EQ(script.run(GetParam().pascal), GetParam().expected);
}

// The third argument names each instance after its row, giving names such as
// Programs/ScriptProgramsTest.CppScriptPrintsExpected/Hello; gtest refuses duplicate names and
// names with other characters when it registers them.
INSTANTIATE_TEST_SUITE_P(Programs, ScriptProgramsTest, ::testing::ValuesIn(kPrograms),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tarn::script
