// Every kind of script error in both languages with its exact message, line and column:
// syntax errors (nothing runs), resolver errors (compile time) and run-time errors (the failing
// statement's place).
#include <gtest/gtest.h>

#include <string>

#include "ScriptTestSupport.h"

namespace tarn::script {
namespace {

using testing::OutScript;
using testing::PinnedFormats;

// Short names for the two languages, so each table row fits on one or two lines.
constexpr ScriptLanguage kCpp = ScriptLanguage::CppScript;
constexpr ScriptLanguage kPascal = ScriptLanguage::PascalScript;

// One expected failure: the exact what() text and a 1-based line and column counted in characters.
// In the first row, "{ int x = ; }" reports column 11 because the ';' is the eleventh character.
struct ErrorCase {
    const char* name;
    ScriptLanguage language;
    const char16_t* source;
    const char* message;
    int line;
    int column;
    const char* outputBefore;  // what ran before the error ("" for compile errors)
};

// Syntax and resolver rows fail before anything runs, so their outputBefore is empty. Run-time
// rows keep what Out printed before the failing statement: CppDivisionByZero keeps "a" and
// CppUnknownIdentifier keeps "1", so an unknown identifier is reported at run time, unlike an
// unknown function.
const ErrorCase kErrors[] = {
    // C++Script syntax: nothing runs.
    {"CppMissingExpression", kCpp, u"{ int x = ; }", "Expected expression but found ';'", 1, 11,
     ""},
    {"CppMissingSemicolon", kCpp, u"{\n  Out(1)\n  Out(2);\n}", "Expected ';' but found 'Out'", 3,
     3, ""},
    {"CppUnterminatedString", kCpp, u"{ Out(\"abc); }", "Unterminated string", 1, 7, ""},
    {"CppUnterminatedComment", kCpp, u"{ }\n/* never closed", "Unterminated comment", 2, 1, ""},
    {"CppBadCharacter", kCpp, u"{ int x = 1 @ 2; }", "Unexpected character '@'", 1, 13, ""},
    {"CppBadEscape", kCpp, u"{ Out(\"\\q\"); }", "Invalid escape sequence", 1, 8, ""},
    {"CppUnknownDirective", kCpp, u"#pragma once\n{ }", "Unknown directive '#pragma'", 1, 1, ""},
    {"CppMissingBrace", kCpp, u"{ if (1) { Out(1); }", "Expected '}' but found end of file", 1, 21,
     ""},
    {"CppSecondMainBlock", kCpp, u"{ }\n{ }", "The main block is already defined", 2, 1, ""},
    {"CppCatchOrFinallyRequired", kCpp, u"{ try { } Out(1); }",
     "Expected 'catch' or 'finally' but found 'Out'", 1, 11, ""},
    // C++Script resolver: nothing runs.
    {"CppUnknownFunction", kCpp, u"{ Out(1);\n  Foo(1); }", "Unknown function 'Foo'", 2, 3, ""},
    {"CppTooManyArgumentsBuiltin", kCpp, u"{ Out(Length(\"a\", 2)); }",
     "Too many arguments in call to 'Length': 1 expected, 2 given", 1, 7, ""},
    {"CppNotEnoughArgumentsRange", kCpp, u"{ Out(Copy(\"a\")); }",
     "Not enough arguments in call to 'Copy': at least 2 expected, 1 given", 1, 7, ""},
    {"CppScriptFunctionArguments", kCpp, u"int F(int a, int b) { return a; }\n{ Out(F(1)); }",
     "Not enough arguments in call to 'F': 2 expected, 1 given", 2, 7, ""},
    {"CppBreakOutsideLoop", kCpp, u"{ break; }", "'break' outside a loop", 1, 3, ""},
    {"CppContinueInSwitch", kCpp, u"{ switch (1) { case 1: continue; } }",
     "'continue' outside a loop", 1, 24, ""},
    {"CppAssignToConstant", kCpp, u"#define N 1\n{ N = 2; }", "Cannot assign to 'N'", 2, 3, ""},
    {"CppAssignToCall", kCpp, u"{ Length(\"a\") = 2; }", "Cannot assign to this expression", 1, 3,
     ""},
    {"CppDefaultNotConstant", kCpp, u"int F(int a, int b = a) { return b; }\n{ }",
     "A default value must be a constant", 1, 22, ""},
    {"CppTooFewWithDefaults", kCpp, u"int F(int a, int b = 1) { return b; }\n{ F(); }",
     "Not enough arguments in call to 'F': at least 1 expected, 0 given", 2, 3, ""},
    {"CppProcedureReturnsValue", kCpp, u"void P() { return 1; }\n{ }",
     "A procedure cannot return a value", 1, 12, ""},
    {"CppVarArgumentNotVariable", kCpp, u"{ Delete(\"abc\", 1, 1); }",
     "Argument 1 of 'Delete' must be a variable", 1, 10, ""},
    {"CppRedeclared", kCpp, u"int a;\nstring a;\n{ }", "'a' is already declared", 2, 8, ""},
    {"CppUnknownClass", kCpp, u"{ variant x = new TNothing(); }", "Unknown class 'TNothing'", 1, 15,
     ""},
    // C++Script run time: the failing statement's place.
    {"CppDivisionByZero", kCpp, u"{\n  int z = 0;\n  Out(\"a\");\n  Out(1 % z);\n}",
     "Division by zero", 4, 3, "a"},
    {"CppFloatDivisionByZero", kCpp, u"{ double z = 0; Out(1 / z); }",
     "Floating point division by zero", 1, 17, ""},
    {"CppUnknownIdentifier", kCpp, u"{ Out(1); Out(Nothing); }", "Unknown identifier 'Nothing'", 1,
     11, "1"},
    {"CppIndexOutOfRange", kCpp, u"int a[2];\n{ a[1] = 1; a[2] = 1; }", "Index out of range (2)", 2,
     13, ""},
    {"CppConversionInLoopBody", kCpp, u"int x;\n{ for (int i = 0; i < 2; i++)\n    x = \"abc\"; }",
     "Could not convert variant of type (String) into type (Double)", 3, 5, ""},
    {"CppErrorInFunctionPointsInside", kCpp, u"int F(int z) {\n  return 10 / z; }\n{ Out(F(0)); }",
     "Floating point division by zero", 2, 3, ""},
    {"CppDeepRecursion", kCpp, u"int Depth(int n) { return Depth(n + 1); }\n{ Depth(0); }",
     "Recursion too deep", 1, 20, ""},
    {"CppReportVariableMissing", kCpp, u"{ Out(<Company>); }", "Unknown report variable 'Company'",
     1, 3, ""},
    {"CppEmptyObject", kCpp, u"TStringList l;\n{ l.Add(\"x\"); }",
     "Object reference is empty at 'Add'", 2, 3, ""},
    // PascalScript syntax: nothing runs.
    {"PascalMissingSemicolon", kPascal, u"begin\n  Out(1)\n  Out(2);\nend.",
     "Expected ';' but found 'Out'", 3, 3, ""},
    {"PascalEqualsForAssignment", kPascal, u"var x: Integer;\nbegin x = 5 end.",
     "Expected ':=' but found '='", 2, 9, ""},
    {"PascalMissingEnd", kPascal, u"begin Out(1);", "Expected 'end' but found end of file", 1, 14,
     ""},
    {"PascalMissingThen", kPascal, u"begin if 1 > 0 Out(1) end.", "Expected 'then' but found 'Out'",
     1, 16, ""},
    {"PascalMissingDo", kPascal, u"begin while False Out(1) end.", "Expected 'do' but found 'Out'",
     1, 19, ""},
    {"PascalMissingUntil", kPascal, u"begin repeat Out(1) end.", "Expected 'until' but found 'end'",
     1, 21, ""},
    {"PascalForWithoutTo", kPascal, u"var i: Integer;\nbegin for i := 1 do ; end.",
     "Expected 'to' but found 'do'", 2, 18, ""},
    {"PascalTryWithoutHandler", kPascal, u"begin try Out(1) end end.",
     "Expected 'finally' or 'except' but found 'end'", 1, 18, ""},
    {"PascalStatementBeforeBegin", kPascal, u"x := 1;", "Expected 'begin' but found 'x'", 1, 1, ""},
    {"PascalNotAStatement", kPascal, u"begin 42 end.", "Expected statement but found number", 1, 7,
     ""},
    {"PascalUnterminatedString", kPascal, u"begin Out('abc) end.", "Unterminated string", 1, 11,
     ""},
    {"PascalUnterminatedComment", kPascal, u"{ never closed\nbegin end.", "Unterminated comment", 1,
     1, ""},
    {"PascalBadCharacter", kPascal, u"begin Out(1 @ 2) end.", "Unexpected character '@'", 1, 13,
     ""},
    {"PascalBadCharacterCode", kPascal, u"begin Out(#70000) end.", "Invalid character code", 1, 11,
     ""},
    {"PascalArrayBoundNotConstant", kPascal,
     u"var n: Integer;\n    a: array[1..n] of Integer;\nbegin end.", "Integer constant expected", 2,
     17, ""},
    {"PascalArrayBoundsReversed", kPascal, u"var a: array[5..1] of Integer;\nbegin end.",
     "The upper bound is below the lower bound", 1, 17, ""},
    {"PascalArrayTooLarge", kPascal, u"var a: array[1..100000, 1..100000] of Integer;\nbegin end.",
     "Array too large", 1, 8, ""},
    {"PascalArrayConstantTooShort", kPascal,
     u"const A: array[1..3] of Integer = (1, 2);\nbegin end.",
     "Number of elements differs from declaration", 1, 40, ""},
    {"PascalArrayConstantNotConstant", kPascal,
     u"var n: Integer;\nconst A: array[0..1] of Integer = (1, n);\nbegin end.",
     "Constant expression expected", 2, 39, ""},
    {"PascalArrayConstantWrongType", kPascal,
     u"const A: array[0..0] of Integer = ('x');\nbegin end.",
     "Could not convert variant of type (String) into type (Double)", 1, 36, ""},
    {"PascalRecordConstantUnknownField", kPascal,
     u"type P = record X: Integer; end;\nconst O: P = (X: 1; Z: 2);\nbegin end.",
     "Unknown field 'Z'", 2, 21, ""},
    {"PascalSubrangeReversed", kPascal, u"type T = 5..1;\nbegin end.",
     "The upper bound is below the lower bound", 1, 13, ""},
    {"PascalMissingUsedFile", kPascal, u"uses 'nothere.pas';\nbegin end.",
     "Cannot read used file 'nothere.pas'", 1, 6, ""},
    {"PascalCallOfNonFunction", kPascal, u"begin (1)(2) end.", "Expected statement but found '('",
     1, 7, ""},
    // PascalScript resolver: nothing runs.
    {"PascalUnknownFunction", kPascal, u"begin\n  Out(1);\n  Foo(1);\nend.",
     "Unknown function 'Foo'", 3, 3, ""},
    {"PascalHostFunctionArguments", kPascal, u"begin Out(1, 2) end.",
     "Too many arguments in call to 'Out': 1 expected, 2 given", 1, 7, ""},
    {"PascalBreakOutsideLoop", kPascal, u"begin break end.", "'break' outside a loop", 1, 7, ""},
    {"PascalAssignToConstant", kPascal, u"const N = 1;\nbegin N := 2 end.", "Cannot assign to 'N'",
     2, 7, ""},
    {"PascalVarArgumentNotVariable", kPascal,
     u"procedure P(var x: Integer); begin end;\nbegin P(1) end.",
     "Argument 1 of 'P' must be a variable", 2, 9, ""},
    {"PascalRedeclared", kPascal, u"var a: Integer;\n    a: string;\nbegin end.",
     "'a' is already declared", 2, 5, ""},
    {"PascalExitValueInProcedure", kPascal, u"procedure P; begin Exit(1) end;\nbegin end.",
     "A procedure cannot return a value", 1, 20, ""},
    {"PascalForCounterNotVariable", kPascal, u"begin for Pi := 1 to 2 do ; end.",
     "The loop counter must be a variable", 1, 11, ""},
    // PascalScript run time: the failing statement's place.
    {"PascalDivisionByZero", kPascal, u"var z: Integer;\nbegin\n  Out('a');\n  Out(1 div z);\nend.",
     "Division by zero", 4, 3, "a"},
    {"PascalErrorInsideNestedRoutine", kPascal,
     u"procedure Outer;\n  procedure Inner;\n  begin\n    Out(StrToInt('x'))\n  end;\n"
     u"begin Inner end;\nbegin Outer end.",
     "'x' is not a valid integer value", 4, 5, ""},
    {"PascalIndexBelowLowBound", kPascal,
     u"var a: array[1..3] of Integer;\nbegin a[3] := 1; a[0] := 1 end.", "Index out of range (0)",
     2, 18, ""},
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print a parameter in
// a failure message, so a failing row shows its name instead of the struct's raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// Every row gets a fresh fixture, so the PinnedFormats object is built before each case and stays
// alive until that case ends.
class ScriptErrorsTest : public ::testing::TestWithParam<ErrorCase> {
protected:
    PinnedFormats m_formats;
};

// setSource gives the text a file name, and run() covers both compiling and running. Syntax,
// resolver and run-time errors therefore all arrive here as ScriptError, with that name in their
// position.
TEST_P(ScriptErrorsTest, ReportsMessageAndPosition) {
    const ErrorCase& c = GetParam();
    OutScript script(c.language);
    script.script().setSource(c.source, "report.fr3");
    try {
        script.script().run();
        // FAIL() returns from the test, so a run that throws nothing also skips the output check
        // below.
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        // what() must equal the message exactly, with no position or file text added to it.
        EXPECT_EQ(std::string(e.what()), c.message);
        EXPECT_EQ(e.position().line, c.line);
        EXPECT_EQ(e.position().column, c.column);
        EXPECT_EQ(e.position().file, "report.fr3");
    }
    // Reached only after a ScriptError. Compile-time rows must print nothing, and run-time rows
    // must print exactly the text before the failure.
    EXPECT_EQ(script.output(), c.outputBefore);
}

// The generator names each instance after its row, so row names must be unique and use only the
// characters GoogleTest accepts in test names.
INSTANTIATE_TEST_SUITE_P(Errors, ScriptErrorsTest, ::testing::ValuesIn(kErrors),
                         [](const auto& param) { return std::string(param.param.name); });

// The source has a global initialiser and a main block that would both print, then a stray '{' at
// the end. The empty output shows that the whole text is parsed before any of it runs.
TEST(ScriptErrors, SyntaxErrorRunsNothing) {
    OutScript script;
    EXPECT_THROW(script.run(u"int a = Out(1);\n{ Out(2); }\n{"), ScriptError);
    EXPECT_EQ(script.output(), "");
}

// Joins count copies of piece. A count of zero or less gives an empty string, and repeated(u"(",
// 3) gives "(((".
std::u16string repeated(std::u16string_view piece, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

// Owns its source as std::u16string because these rows are built at run time by concatenation,
// whereas ErrorCase only points at literals.
struct LimitCase {
    const char* name;
    ScriptLanguage language;
    std::u16string source;
    const char* message;
};

// Only the message is checked, not the position. ADD_FAILURE does not return, so the empty-output
// check still runs when no error came.
void expectLimit(const LimitCase& c, OutScript& script) {
    try {
        script.run(c.source);
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        // EXPECT_STREQ compares the text, not the pointers, since what() returns a const char*.
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(script.output(), "");
}

// Each source nests parentheses, not, array types, begin blocks or if statements thousands deep,
// and must fail with a ScriptError message and no output instead of crashing. CppLongSum is flat,
// with 5001 terms joined by '+', and gets its own message.
TEST(ScriptErrors, DeepNestingIsRejectedNotCrashed) {
    const LimitCase cases[] = {
        {"CppParentheses", kCpp, u"{ Out(" + repeated(u"(", 5000) + u"1); }", "Nesting too deep"},
        {"CppLongSum", kCpp, u"{ Out(1" + repeated(u"+1", 5000) + u"); }",
         "Expression too complex"},
        {"PascalParentheses", kPascal, u"begin Out(" + repeated(u"(", 5000) + u"1) end.",
         "Nesting too deep"},
        {"PascalNot", kPascal, u"begin Out(" + repeated(u"not ", 5000) + u"1) end.",
         "Nesting too deep"},
        {"PascalArrayOf", kPascal,
         u"var a: " + repeated(u"array of ", 3000) + u"Integer;\nbegin end.", "Nesting too deep"},
        {"PascalBegin", kPascal, repeated(u"begin ", 3000), "Nesting too deep"},
        {"PascalIf", kPascal, u"begin " + repeated(u"if True then ", 3000) + u"Out(1) end.",
         "Nesting too deep"},
    };
    // SCOPED_TRACE puts the row name into any failure inside the loop. A new OutScript for each
    // row keeps one row's output out of the next.
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        OutScript script(c.language);
        expectLimit(c, script);
    }
}

// An endless loop ends at the step limit, and no handler of the script can catch that.
TEST(ScriptErrors, StepLimitStopsEndlessLoopAndTryCannotCatchIt) {
    // Two rows put a try inside the endless loop's body, so each round enters and leaves a
    // handler.
    const LimitCase cases[] = {
        {"CppWhileWithTry", kCpp,
         u"{ while (true) { try { int x = 1; } catch { Out(\"caught\"); } } }",
         "Step limit reached"},
        {"PascalRepeat", kPascal, u"begin repeat until False end.", "Step limit reached"},
        {"PascalWhileWithTry", kPascal,
         u"var x: Integer;\nbegin while True do try x := 1 except Out('caught') end end.",
         "Step limit reached"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        OutScript script(c.language);
        // With a limit of 10000 steps, the loop stops with "Step limit reached". The empty output
        // shows that no catch or except ran for it.
        script.script().setStepLimit(10000);
        expectLimit(c, script);
    }
}

// Unlike the step limit, a recursion error reaches the script's catch. The handler prints
// ExceptionMessage, and run() returns normally with that text as its output.
TEST(ScriptErrors, RecursionErrorCanBeCaught) {
    OutScript script;
    EXPECT_EQ(script.run(u"void R() { R(); }\n{ try { R(); } catch { Out(ExceptionMessage); } }"),
              "Recursion too deep");
}

}  // namespace
}  // namespace tarn::script
