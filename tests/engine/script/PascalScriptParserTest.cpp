// The PascalScript front end: Pascal precedence, its limits, `uses` files and host objects.
// Its programs are files in tests/data/scripts (ScriptFilesTest); its errors are in the table
// of ScriptErrorsTest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScriptTestSupport.h"
#include "engine/script/PascalScriptParser.h"
#include "engine/value/ScriptObject.h"
#include "fakes/TempFolder.h"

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
    void write(const std::string& name, const std::string& text) {
        std::ofstream(m_folder.path() / name, std::ios::binary) << text;
    }

    fakes::TempFolder m_folder;
    const std::filesystem::path& m_dir = m_folder.path();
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
