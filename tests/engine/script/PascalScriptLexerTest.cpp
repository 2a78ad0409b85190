// The PascalScript lexer: token kinds, texts and positions for a table of inputs, and its
// errors with their places.
#include <gtest/gtest.h>

#include "engine/script/PascalScriptLexer.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

// Tokens as "kind:text@line:column" joined by spaces; control characters in strings as \code.
std::string lex(std::u16string_view text) {
    PascalScriptLexer lexer(text, 0, {});
    std::string out;
    for (Token t = lexer.next(); t.kind != TokenKind::End; t = lexer.next()) {
        static const char* kNames[] = {"end", "id", "int", "float", "str", "sym", "dir", "kw"};
        std::string shown;
        // Characters below 0x20 print as a backslash and their decimal code, so a carriage return
        // and line feed read \13\10.
        for (char16_t c : t.text) {
            shown +=
                c < 0x20 ? "\\" + std::to_string(c) : platform::utf16ToUtf8(std::u16string(1, c));
        }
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

// $1F is hex for 31, and '..' stays one symbol, so 3..5 is not read as a float. A doubled quote is
// one quote. #13#10 and #$41#66 join with any quoted parts into one string token, #$ taking hex.
// After an identifier, #13 starts a separate one-character string.
const LexCase kCases[] = {
    {u"x := $1F;", "id:x@1:1 sym::=@1:3 int:31@1:6 sym:;@1:9"},
    {u"a<>b<=c>=d", "id:a@1:1 sym:<>@1:2 id:b@1:4 sym:<=@1:5 id:c@1:7 sym:>=@1:8 id:d@1:10"},
    {u"[1, 3..5]", "sym:[@1:1 int:1@1:2 sym:,@1:3 int:3@1:5 sym:..@1:6 int:5@1:8 sym:]@1:9"},
    {u"1.5e3 2.25 7", "float:1500.000000@1:1 float:2.250000@1:7 int:7@1:12"},
    {u"'it''s' ''", "str:it's@1:1 str:@1:9"},
    {u"'a'#13#10'b' #$41#66", "str:a\\13\\10b@1:1 str:AB@1:14"},
    {u"// line\n{ brace\n } (* paren\n *) z", "id:z@4:5"},
    {u"{$I-} (*)*) { (* } x", "id:x@1:20"},
    {u"end. Page# Line#", "kw:end@1:1 sym:.@1:4 id:Page#@1:6 id:Line#@1:12"},
    {u"Set.\"My Field\"", "id:Set@1:1 sym:.@1:4 str:My Field@1:5"},
    {u"BEGIN End Result", "kw:BEGIN@1:1 kw:End@1:7 id:Result@1:11"},
    {u"new null", "id:new@1:1 id:null@1:5"},
    {u"x#13", "id:x@1:1 str:\\13@1:2"},
};

// {$I-} is skipped like a comment, (*)*) closes at its own *), and a brace comment ignores a (*
// inside it. A double-quoted name is a string only after a dot. Begin and end are keywords in any
// case, while Result, new and null are identifiers.
TEST(PascalScriptLexer, TokensOfTable) {
    for (const LexCase& c : kCases) {
        EXPECT_EQ(lex(c.text), c.tokens) << platform::utf16ToUtf8(c.text);
    }
}

TEST(PascalScriptLexer, ReportVariableIsReadRaw) {
    PascalScriptLexer lexer(u"<Page#> + 1", 0, {});
    const Token open = lexer.next();
    EXPECT_EQ(lexer.rawUntil(open, u'>'), u"Page#");
    EXPECT_EQ(lexer.next().text, u"+");
}

struct LexErrorCase {
    const char16_t* text;
    const char* formatted;
};

// Each error points where the faulty token starts. A quoted string may not cross a line. A '#'
// without digits, with a code of 70000, or with a letter after its digits fails at the '#'. Digits
// running into letters are an invalid number, and a control character is named by its U+ code.
const LexErrorCase kErrors[] = {
    {u"  'open", "f.pas:1:3: Unterminated string"},
    {u"'two\nlines'", "f.pas:1:1: Unterminated string"},
    {u"x { never closed", "f.pas:1:3: Unterminated comment"},
    {u"\n (* never closed *", "f.pas:2:2: Unterminated comment"},
    {u"'a'#70000", "f.pas:1:4: Invalid character code"},
    {u"#", "f.pas:1:1: Invalid character code"},
    {u"#$", "f.pas:1:1: Invalid character code"},
    {u"#12x", "f.pas:1:1: Invalid character code"},
    {u"12abc", "f.pas:1:1: Invalid number"},
    {u"x @ y", "f.pas:1:3: Unexpected character '@'"},
    {u"\"quoted\"", "f.pas:1:1: Unexpected character '\"'"},
    {u"x\x01", "f.pas:1:2: Unexpected character U+0001"},
};

TEST(PascalScriptLexer, ErrorsCarryPosition) {
    for (const LexErrorCase& c : kErrors) {
        PascalScriptLexer lexer(c.text, 0, "f.pas");
        try {
            // All tokens are read, since most of these errors arise only at a token after others
            // have lexed.
            while (lexer.next().kind != TokenKind::End) {
            }
            ADD_FAILURE() << "no error for " << platform::utf16ToUtf8(c.text);
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.formatted(), c.formatted) << platform::utf16ToUtf8(c.text);
        }
    }
}

}  // namespace
}  // namespace tarn::script
