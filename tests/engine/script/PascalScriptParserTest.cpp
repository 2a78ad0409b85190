// The PascalScript front end: Pascal precedence, `uses` files and host objects. Its programs
// are files in tests/data/scripts (ScriptFilesTest); its errors and limits are in the tables of
// ScriptErrorsTest, the reading of `uses` files beside those of #include in ScriptIncludesTest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScriptTestSupport.h"
#include "engine/script/PascalScriptParser.h"
#include "fakes/FakeMemo.h"
#include "fakes/TempFolder.h"

namespace tarn::script {
namespace {

using fakes::FakeMemo;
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

// Worked from the table: 6 or 1 and 2 is 6 or 0, so 6, and 1 shl 2 + 1 is 4 + 1, so 5. With xor at
// the level of +, 1 xor 3 = 2 compares 2 with 2, so True. 2 * 3 mod 4 is 6 mod 4, so 2, and 10 div
// 3 * 3 is 3 * 3, so 9.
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
        // The parser stops after 1 + 2, and the leftover number at column 7 is the error.
        PascalScriptParser::parseExpression(u"1 + 2 3");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Expected end of expression but found number");
        EXPECT_EQ(e.position().column, 7);
    }
}

class PascalScriptUses : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& text) {
        std::ofstream(m_folder.path() / name, std::ios::binary) << text;
    }

    fakes::TempFolder m_folder;
    // Bound to the folder's path, so m_folder must stay declared first for it to be built before
    // this reference.
    const std::filesystem::path& m_dir = m_folder.path();
};

// lib.pas uses consts.pas in turn, so Factor reaches Twice. lib's main block runs before the
// report's, printing lib and setting Counter to 10, which Twice turns into 20. Both files sit in
// the folder of the path given to setSource.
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
    // Variable lookup ignores case, as counter finds Counter.
    EXPECT_EQ(script.script().variable(u"counter")->toText(), u"10");
}

TEST(PascalScriptHost, EventProcedureVariablesReportVariablesAndWithOnHostObject) {
    PinnedFormats formats;
    OutScript script(ScriptLanguage::PascalScript);
    auto memo = std::make_shared<FakeMemo>();
    script.script().addGlobalObject(u"Memo1", memo);
    // Only Company resolves; any other name gives nullopt.
    script.script().setReportVariableResolver([](std::u16string_view name) {
        return name == u"Company" ? std::optional<Value>(Value(u"Example Ltd")) : std::nullopt;
    });
    script.run(
        u"var Rv1: Integer;\n"
        u"procedure Memo1OnBeforePrint(Sender: TfrxComponent);\n"
        u"begin with Memo1 do Text := <Company> + ' ' + IntToStr(Rv1) end;\n"
        u"begin Rv1 := 7 end.");
    // The main block ran during run, so Rv1 holds 7. Lookups and hasProcedure ignore case, and an
    // unknown name gives no value.
    EXPECT_EQ(script.script().variable(u"RV1")->toText(), u"7");
    EXPECT_FALSE(script.script().variable(u"Nothing").has_value());
    ASSERT_TRUE(script.script().hasProcedure(u"memo1onbeforeprint"));
    const Value sender(std::static_pointer_cast<ScriptObject>(memo));
    // The procedure is called with the memo as its one Sender argument. Its with block assigns
    // Memo1's Text from <Company> and Rv1.
    script.script().callProcedure(u"Memo1OnBeforePrint", std::span<const Value>(&sender, 1));
    EXPECT_EQ(memo->text, u"Example Ltd 7");
    EXPECT_EQ(script.script().evaluate(u"<Company> + '!'").toText(), u"Example Ltd!");
    // The host object's property is also read by name inside an evaluated expression.
    EXPECT_EQ(script.script().evaluate(u"Memo1.Text").toText(), u"Example Ltd 7");
}

}  // namespace
}  // namespace tarn::script
