// Every kind of script error with its exact message, line and column: syntax errors (nothing
// runs), resolver errors (compile time) and run-time errors (the failing statement's place).
#include <gtest/gtest.h>

#include <string>

#include "ScriptTestSupport.h"

namespace tarn::script {
namespace {

using testing::OutScript;
using testing::PinnedFormats;

struct ErrorCase {
    const char* name;
    const char16_t* source;
    const char* message;
    int line;
    int column;
    const char* outputBefore;  // what ran before the error ("" for compile errors)
};

const ErrorCase kErrors[] = {
    // Syntax.
    {"MissingExpression", u"{ int x = ; }", "Expected expression but found ';'", 1, 11, ""},
    {"MissingSemicolon", u"{\n  Out(1)\n  Out(2);\n}", "Expected ';' but found 'Out'", 3, 3, ""},
    {"UnterminatedString", u"{ Out(\"abc); }", "Unterminated string", 1, 7, ""},
    {"UnterminatedComment", u"{ }\n/* never closed", "Unterminated comment", 2, 1, ""},
    {"BadCharacter", u"{ int x = 1 @ 2; }", "Unexpected character '@'", 1, 13, ""},
    {"BadEscape", u"{ Out(\"\\q\"); }", "Invalid escape sequence", 1, 8, ""},
    {"UnknownDirective", u"#pragma once\n{ }", "Unknown directive '#pragma'", 1, 1, ""},
    {"MissingBrace", u"{ if (1) { Out(1); }", "Expected '}' but found end of file", 1, 21, ""},
    {"SecondMainBlock", u"{ }\n{ }", "The main block is already defined", 2, 1, ""},
    {"CatchOrFinallyRequired", u"{ try { } Out(1); }",
     "Expected 'catch' or 'finally' but found 'Out'", 1, 11, ""},
    // Resolver.
    {"UnknownFunction", u"{ Out(1);\n  Foo(1); }", "Unknown function 'Foo'", 2, 3, ""},
    {"TooManyArgumentsBuiltin", u"{ Out(Length(\"a\", 2)); }",
     "Too many arguments in call to 'Length': 1 expected, 2 given", 1, 7, ""},
    {"NotEnoughArgumentsRange", u"{ Out(Copy(\"a\")); }",
     "Not enough arguments in call to 'Copy': at least 2 expected, 1 given", 1, 7, ""},
    {"ScriptFunctionArguments", u"int F(int a, int b) { return a; }\n{ Out(F(1)); }",
     "Not enough arguments in call to 'F': 2 expected, 1 given", 2, 7, ""},
    {"BreakOutsideLoop", u"{ break; }", "'break' outside a loop", 1, 3, ""},
    {"ContinueInSwitch", u"{ switch (1) { case 1: continue; } }", "'continue' outside a loop", 1,
     24, ""},
    {"AssignToConstant", u"#define N 1\n{ N = 2; }", "Cannot assign to 'N'", 2, 3, ""},
    {"AssignToCall", u"{ Length(\"a\") = 2; }", "Cannot assign to this expression", 1, 3, ""},
    {"ProcedureReturnsValue", u"void P() { return 1; }\n{ }", "A procedure cannot return a value",
     1, 12, ""},
    {"VarArgumentNotVariable", u"{ Delete(\"abc\", 1, 1); }",
     "Argument 1 of 'Delete' must be a variable", 1, 10, ""},
    {"Redeclared", u"int a;\nstring a;\n{ }", "'a' is already declared", 2, 8, ""},
    {"UnknownClass", u"{ variant x = new TNothing(); }", "Unknown class 'TNothing'", 1, 15, ""},
    // Run time.
    {"DivisionByZero", u"{\n  int z = 0;\n  Out(\"a\");\n  Out(1 % z);\n}", "Division by zero", 4,
     3, "a"},
    {"FloatDivisionByZero", u"{ double z = 0; Out(1 / z); }", "Floating point division by zero", 1,
     17, ""},
    {"UnknownIdentifier", u"{ Out(1); Out(Nothing); }", "Unknown identifier 'Nothing'", 1, 11, "1"},
    {"IndexOutOfRange", u"int a[2];\n{ a[1] = 1; a[2] = 1; }", "Index out of range (2)", 2, 13, ""},
    {"ConversionInLoopBody", u"int x;\n{ for (int i = 0; i < 2; i++)\n    x = \"abc\"; }",
     "Could not convert variant of type (String) into type (Double)", 3, 5, ""},
    {"ErrorInFunctionPointsInside", u"int F(int z) {\n  return 10 / z; }\n{ Out(F(0)); }",
     "Floating point division by zero", 2, 3, ""},
    {"DeepRecursion", u"int Depth(int n) { return Depth(n + 1); }\n{ Depth(0); }",
     "Recursion too deep", 1, 20, ""},
    {"ReportVariableMissing", u"{ Out(<Company>); }", "Unknown report variable 'Company'", 1, 3,
     ""},
    {"EmptyObject", u"TStringList l;\n{ l.Add(\"x\"); }", "Object reference is empty at 'Add'", 2,
     3, ""},
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptErrorsTest : public ::testing::TestWithParam<ErrorCase> {
protected:
    PinnedFormats m_formats;
};

TEST_P(ScriptErrorsTest, ReportsMessageAndPosition) {
    const ErrorCase& c = GetParam();
    OutScript script;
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

INSTANTIATE_TEST_SUITE_P(Errors, ScriptErrorsTest, ::testing::ValuesIn(kErrors),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ScriptErrors, SyntaxErrorRunsNothing) {
    OutScript script;
    EXPECT_THROW(script.run(u"int a = Out(1);\n{ Out(2); }\n{"), ScriptError);
    EXPECT_EQ(script.output(), "");
}

TEST(ScriptErrors, DeepNestingIsRejectedNotCrashed) {
    OutScript script;
    std::u16string parens(5000, u'(');
    try {
        script.run(u"{ Out(" + parens + u"1); }");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Nesting too deep");
    }
    std::u16string sum = u"{ Out(1";
    for (int i = 0; i < 5000; ++i) {
        sum += u"+1";
    }
    try {
        script.run(sum + u"); }");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Expression too complex");
    }
}

TEST(ScriptErrors, StepLimitStopsEndlessLoopAndTryCannotCatchIt) {
    OutScript script;
    script.script().setStepLimit(10000);
    try {
        script.run(u"{ while (true) { try { int x = 1; } catch { Out(\"caught\"); } } }");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Step limit reached");
    }
    EXPECT_EQ(script.output(), "");
}

TEST(ScriptErrors, RecursionErrorCanBeCaught) {
    OutScript script;
    EXPECT_EQ(script.run(u"void R() { R(); }\n{ try { R(); } catch { Out(ExceptionMessage); } }"),
              "Recursion too deep");
}

}  // namespace
}  // namespace tarn::script
