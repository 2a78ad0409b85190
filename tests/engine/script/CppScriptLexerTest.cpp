// The C++Script lexer: token kinds, texts and positions for a table of inputs.
#include <gtest/gtest.h>

#include "engine/script/CppScriptLexer.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

// Tokens as "kind:text@line:column" joined by spaces.
std::string lex(std::u16string_view text) {
    CppScriptLexer lexer(text, 0, {});
    std::string out;
    for (Token t = lexer.next(); t.kind != TokenKind::End; t = lexer.next()) {
        // Indexed by the integer value of TokenKind, so the names must stay in the enum's order,
        // with End first.
        static const char* kNames[] = {"end", "id", "int", "float", "str", "sym", "dir", "kw"};
        std::string shown = platform::utf16ToUtf8(t.text);
        // Numbers are shown by their parsed values, not their source text. std::to_string prints
        // doubles with six decimals, hence 1500.000000.
        if (t.kind == TokenKind::Integer) {
            shown = std::to_string(t.intValue);
        } else if (t.kind == TokenKind::Float) {
            shown = std::to_string(t.floatValue);
        }
        out += std::string(out.empty() ? "" : " ") + kNames[static_cast<int>(t.kind)] + ":" +
               shown + "@" + std::to_string(t.pos.line) + ":" + std::to_string(t.pos.column);
    }
    return out;
}

struct LexCase {
    const char16_t* text;
    const char* tokens;
};

// 0x1F is read as 31 and the \n escape becomes a newline. Page# lexes as one identifier. If is a
// keyword despite its case, while nil and begin are plain identifiers. A directive's text drops
// its '#', and the 20-digit integer comes out as a float.
const LexCase kCases[] = {
    {u"x += 0x1F;", "id:x@1:1 sym:+=@1:3 int:31@1:6 sym:;@1:10"},
    {u"a<=b&&!c", "id:a@1:1 sym:<=@1:2 id:b@1:4 sym:&&@1:5 sym:!@1:7 id:c@1:8"},
    {u"1.5e3 .25 7", "float:1500.000000@1:1 float:0.250000@1:7 int:7@1:11"},
    {u"\"a\\nb\" 'c'", "str:a\nb@1:1 str:c@1:8"},
    {u"// comment\n  /* x\n y */ z", "id:z@3:7"},
    {u"#define N 1\n  #include", "dir:define@1:1 id:N@1:9 int:1@1:11 dir:include@2:3"},
    {u"Page# i++", "id:Page#@1:1 id:i@1:7 sym:++@1:8"},
    {u"If new nil begin", "kw:If@1:1 kw:new@1:4 id:nil@1:8 id:begin@1:12"},
    {u"99999999999999999999", "float:100000000000000000000.000000@1:1"},
};

TEST(CppScriptLexer, TokensOfTable) {
    for (const LexCase& c : kCases) {
        EXPECT_EQ(lex(c.text), c.tokens) << platform::utf16ToUtf8(c.text);
    }
}

// rawUntil takes the text after the '<' token as it stands up to '>', so Page# is not split into
// tokens. Lexing resumes after the '>'.
TEST(CppScriptLexer, ReportVariableIsReadRaw) {
    CppScriptLexer lexer(u"<Page#> + 1", 0, {});
    const Token open = lexer.next();
    EXPECT_EQ(lexer.rawUntil(open, u'>'), u"Page#");
    EXPECT_EQ(lexer.next().text, u"+");
}

TEST(CppScriptLexer, ErrorsCarryPosition) {
    // The third argument names the file in the formatted error. Column 3 is the opening quote
    // after two spaces.
    CppScriptLexer lexer(u"  \"open", 0, "f.cpp");
    try {
        lexer.next();
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.formatted(), "f.cpp:1:3: Unterminated string");
    }
}

}  // namespace
}  // namespace tarn::script
