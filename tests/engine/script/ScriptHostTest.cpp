// The host's side of the script: registered functions (argument counts checked at compile
// time, values handed over unconverted and back unchanged), bound objects, report variables,
// variables read after the run, expressions, event procedures and the calls the host reads itself
// (includes: ScriptIncludesTest).
#include <gtest/gtest.h>

#include "ScriptTestSupport.h"
#include "fakes/FakeMemo.h"

namespace tarn::script {
namespace {

using fakes::FakeMemo;
using testing::OutScript;
using testing::PinnedFormats;

// The host declares Get_Data in Pascal form with two parameters, while the script is C++Script.
// compile() alone reports the one-argument call, at column 8, where Get_Data starts in "  m1 =
// Get_Data(1);".
TEST(ScriptHost, TooFewArgumentsToHostFunctionIsCompileError) {
    Script script;
    script.addFunction(u"function Get_Data(d,id:Integer): double;", u"Tarn", u"");
    script.setSource(u"double m1;\n{\n  m1 = Get_Data(1);\n}");
    try {
        script.compile();
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Not enough arguments in call to 'Get_Data': 2 expected, 1 given");
        EXPECT_EQ(e.position().line, 3);
        EXPECT_EQ(e.position().column, 8);
    }
}

// The script writes get_data, yet the callback sees the declared spelling. It gets 1 as Int32 and
// "2" as Text despite the Integer parameters, and the Int64 it returns, too large for 32 bits,
// reaches r with its type kept.
TEST(ScriptHost, CallbackGetsDeclaredNameAndUnconvertedValues) {
    Script script;
    script.addFunction(u"function Get_Data(d,id:Integer): double;", u"Tarn", u"");
    std::u16string calledName;
    std::vector<ValueType> types;
    script.setUserFunctionCallback([&](std::u16string_view name, std::span<const Value> args) {
        calledName = name;
        for (const Value& arg : args) {
            types.push_back(arg.type());
        }
        return Value(std::int64_t{5000000000});
    });
    script.setSource(u"variant r;\n{ r = get_data(1, \"2\"); }");
    script.run();
    EXPECT_EQ(calledName, u"Get_Data");
    EXPECT_EQ(types, (std::vector<ValueType>{ValueType::Int32, ValueType::Text}));
    const std::optional<Value> r = script.variable(u"r");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->type(), ValueType::Int64);
    EXPECT_EQ(r->toInt64(), 5000000000);
}

// The report module's StringReplace takes three arguments, the run-time library's four: the
// argument count picks one, in both languages, and a count neither takes is the host's error.
TEST(ScriptHost, HostFunctionAndBuiltinOfOneNameChosenByArgumentCount) {
    struct Case {
        ScriptLanguage language;
        const char16_t* source;
        const char* expected;
    };
    // The three-argument calls go to the host and print "host:" plus the first argument. The
    // four-argument calls use the built-in: in the Pascal row, rfIgnoreCase lets "-B" replace both
    // "-b" and "-B", while the C++ row, without it, leaves "-B".
    const Case cases[] = {
        {ScriptLanguage::PascalScript,
         u"begin Out(StringReplace('a-b-B', '-b', '+'));\n"
         u"  Out(StringReplace('a-b-B', '-B', '+', [rfReplaceAll, rfIgnoreCase])); end.",
         "host:a-b-B\na++"},
        {ScriptLanguage::CppScript,
         u"{ Out(StringReplace(\"a-b-B\", \"-b\", \"+\"));\n"
         u"  Out(StringReplace(\"a-b-B\", \"-b\", \"+\", [rfReplaceAll])); }",
         "host:a-b-B\na+-B"},
    };
    for (const auto& c : cases) {
        Script script;
        script.setLanguage(c.language);
        // Out is registered as a host function here, so its calls reach the same callback, which
        // tells the two names apart.
        script.addFunction(u"procedure Out(x: Variant);", u"Test", u"");
        script.addFunction(u"function StringReplace(base,any_str,to_str:String): String;", u"Tarn",
                           u"");
        std::string output;
        script.setUserFunctionCallback([&](std::u16string_view name, std::span<const Value> args) {
            if (name == u"StringReplace") {
                return Value(u"host:" + args[0].toText());
            }
            // Every name other than StringReplace is Out, and its first argument is appended as
            // one output line.
            output += (output.empty() ? "" : "\n") + platform::utf16ToUtf8(args[0].toText());
            return Value();
        });
        script.setSource(c.source);
        script.run();
        EXPECT_EQ(output, c.expected) << platform::utf16ToUtf8(c.source);
    }
    // Two arguments suit neither form, and the error quotes the host declaration's count of 3.
    OutScript out;
    out.script().addFunction(u"function StringReplace(base,any_str,to_str:String): String;",
                             u"Tarn", u"");
    out.script().setSource(u"{ Out(StringReplace(\"a\", \"b\")); }");
    try {
        out.script().compile();
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(),
                     "Not enough arguments in call to 'StringReplace': 3 expected, 2 given");
    }
}

TEST(ScriptHost, ZeroArgumentHostFunctionWithoutParentheses) {
    OutScript out;
    out.script().addFunction(u"function ClearFormField(): String;", u"Tarn", u"");
    // ClearFormField used alone as a statement is still a call, and its result is dropped.
    EXPECT_EQ(out.run(u"{ ClearFormField; Out(\"ok\"); }"), "ok");
}

// Member names match regardless of case, so MEMO1 and Memo1 are the same object. Writes go through
// to the shared FakeMemo, and a method called with empty brackets works on the bound object.
TEST(ScriptHost, BoundObjectPropertiesMethodsAndIndexes) {
    PinnedFormats formats;
    OutScript out;
    auto memo = std::make_shared<FakeMemo>();
    memo->text = u"old";
    out.script().addGlobalObject(u"Memo1", memo);
    EXPECT_EQ(out.run(u"{ Out(MEMO1.Text); Memo1.Text = \"new\"; Memo1.Left += 2.5;"
                      u" Out(Memo1.Lines[3]); }"),
              "old\nline3");
    EXPECT_EQ(memo->text, u"new");
    EXPECT_EQ(memo->left, 2.5);
    // The same Script runs a second source against the object bound before.
    out.run(u"{ Memo1.Clear(); }");
    EXPECT_EQ(memo->text, u"");
}

// variable() separates three cases: a declared variant without a value is present but unassigned,
// an unknown name is absent, and a local of the main block is absent too. Lookups ignore case, as
// n finds N.
TEST(ScriptHost, VariableTellsAbsentFromUnassigned) {
    Script script;
    script.setSource(u"variant v; int N = 3; string s;\n{ int local = 1; }");
    script.run();
    ASSERT_TRUE(script.variable(u"v"));
    EXPECT_TRUE(script.variable(u"v")->isUnassigned());
    EXPECT_EQ(script.variable(u"n")->toInt64(), 3);
    EXPECT_EQ(script.variable(u"s")->type(), ValueType::Text);
    EXPECT_FALSE(script.variable(u"nope"));
    EXPECT_FALSE(script.variable(u"local"));
}

// Two runs leave n at 2, not 3, and s at "x", so each run starts the globals again from their
// declarations. setVariable turns the text "41" into the Int32 of an int variable, and evaluate
// then reads 41.
TEST(ScriptHost, RunResetsVariablesAndSetVariableConverts) {
    Script script;
    script.setSource(u"int n = 1; string s;\n{ n = n + 1; s = s + \"x\"; }");
    script.run();
    script.run();
    EXPECT_EQ(script.variable(u"n")->toInt64(), 2);
    EXPECT_EQ(script.variable(u"s")->toText(), u"x");
    script.setVariable(u"n", Value(u"41"));
    EXPECT_EQ(script.variable(u"n")->type(), ValueType::Int32);
    EXPECT_EQ(script.evaluate(u"n + 1").toInt64(), 42);
}

// The report variable is reached both in angle brackets and as a bare name. The failing expression
// "m1 +" is four characters long, so column 5 is the end of the text.
TEST(ScriptHost, EvaluateMemoExpressions) {
    PinnedFormats formats;
    Script script;
    script.setReportVariableResolver([](std::u16string_view name) -> std::optional<Value> {
        if (name == u"Company") {
            return Value(u"Example Ltd");
        }
        return std::nullopt;
    });
    script.setSource(u"double m1;\n{ m1 = 1234567.5; }");
    script.run();
    EXPECT_EQ(script.evaluate(u"m1").toDouble(), 1234567.5);
    // Under '#,#', 1234567.5 rounds to a whole number and gets a group separator.
    EXPECT_EQ(script.evaluate(u"FormatFloat('#,#', m1)").toText(), u"1,234,568");
    EXPECT_EQ(script.evaluate(u"<Company>").toText(), u"Example Ltd");
    EXPECT_EQ(script.evaluate(u"Company + '!'").toText(), u"Example Ltd!");
    try {
        script.evaluate(u"m1 +");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Expected expression but found end of file");
        EXPECT_EQ(e.position().line, 1);
        EXPECT_EQ(e.position().column, 5);
    }
}

// hasProcedure ignores case. calls keeps its value between the two callProcedure calls, so the
// second call writes "printed 2" into the memo passed as Sender.
TEST(ScriptHost, CallProcedureRunsEventHandler) {
    Script script;
    auto memo = std::make_shared<FakeMemo>();
    script.setSource(
        u"int calls;\nvoid Memo1OnBeforePrint(TfrxMemoView Sender) {\n"
        u"  calls++; Sender.Text = \"printed \" + IntToStr(calls); }\n{ }");
    script.run();
    ASSERT_TRUE(script.hasProcedure(u"memo1onbeforeprint"));
    EXPECT_FALSE(script.hasProcedure(u"Other"));
    const Value args[] = {Value(ObjectRef(memo))};
    script.callProcedure(u"Memo1OnBeforePrint", args);
    script.callProcedure(u"Memo1OnBeforePrint", args);
    EXPECT_EQ(memo->text, u"printed 2");
}

// A call of a name the script does not define goes to the host's reader with its arguments as
// written (split by the parser, not at every comma); the script's own routines come first, a
// built-in comes when the reader declines, and lone expressions never ask.
TEST(ScriptHost, CallReaderGetsArgumentsAsWritten) {
    const struct {
        const char* name;
        ScriptLanguage language;
        const char16_t* source;
        std::u16string reads;  // each call read: name|argument|...;
        const char* output;
    } cases[] = {
        {"CppNestedCommasAndComment", ScriptLanguage::CppScript,
         u"{ Out(TOTAL(Copy(\"a,b)\", 1, 2) /* c */, Rows) + 1); }",
         u"TOTAL|Copy(\"a,b)\", 1, 2) /* c */|Rows;", "8"},
        {"PascalOverTwoLines", ScriptLanguage::PascalScript,
         u"begin\n  Out(TOTAL(<Sales.\"Amount\">,\n    Rows));\nend.",
         u"TOTAL|<Sales.\"Amount\">|Rows;", "7"},
        {"ScriptRoutineFirst", ScriptLanguage::CppScript,
         u"int TOTAL(int a) { return a * 2; }\n{ Out(TOTAL(5)); }", u"", "10"},
        {"BuiltinWhenDeclined", ScriptLanguage::CppScript, u"{ Out(Min(3, 4)); }", u"Min|3|4;",
         "3"},
    };
    // Each row gets a fresh script and an empty log, so reads records only that row's calls. In
    // ScriptRoutineFirst the script's own TOTAL wins, and reads stays empty.
    for (const auto& c : cases) {
        OutScript out(c.language);
        std::u16string reads;
        out.script().setCallReader([&](std::u16string_view name,
                                       std::span<const std::u16string> arguments,
                                       const SourcePosition&) -> std::optional<std::u16string> {
            // Arguments come trimmed at both ends but otherwise as written: inner commas,
            // brackets, comments and quotes stay, and the Pascal row's line break before Rows is
            // gone.
            reads += name;
            for (const auto& argument : arguments) {
                reads += u"|" + argument;
            }
            reads += u";";
            // Returning a name replaces the call: the resolver below maps Total to 7, so the C++
            // row prints 7 + 1 = 8. Declining leaves the call to a built-in, as Min shows.
            return name == u"TOTAL" ? std::optional<std::u16string>(u"Total") : std::nullopt;
        });
        out.script().setReportVariableResolver(
            [](std::u16string_view name) -> std::optional<Value> {
                return name == u"Total" ? std::optional<Value>(Value(7)) : std::nullopt;
            });
        EXPECT_EQ(out.run(c.source), c.output) << c.name;
        EXPECT_EQ(platform::utf16ToUtf8(reads), platform::utf16ToUtf8(c.reads)) << c.name;
    }
    // This reader accepts every name, yet evaluate still reports TOTAL as unknown, which shows
    // that a lone expression never asks the reader.
    OutScript out;
    out.script().setCallReader(
        [](std::u16string_view, std::span<const std::u16string>, const SourcePosition&) {
            return std::optional<std::u16string>(u"Total");
        });
    out.run(u"{ }");
    try {
        out.script().evaluate(u"TOTAL(1)");
        ADD_FAILURE() << "a lone expression's call was read";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Unknown function 'TOTAL'");
    }
}

}  // namespace
}  // namespace tarn::script
