// Finding the expressions in memo texts.
#include <gtest/gtest.h>

#include "engine/report/MemoText.h"

namespace tarn::engine {
namespace {

// Each delimited expression is replaced by the callback's result. A bracket inside quotes, or a
// nested pair, doesn't end an expression. An unclosed bracket or quote, and empty or blank
// brackets, leave the text as it was.
TEST(MemoTextTest, ExpandsEachExpression) {
    struct Case {
        std::u16string_view text;
        std::u16string_view expected;
    };
    const Case cases[] = {
        {u"Total: [Sum]", u"Total: {Sum}"},
        {u"[a][b]", u"{a}{b}"},
        {u"[Copy('x]y', 1, [n])]", u"{Copy('x]y', 1, [n])}"},
        {u"open [never closed", u"open [never closed"},
        {u"empty [] and [ ] stay", u"empty [] and [ ] stay"},
        {u"quote [Pos(\"[\", s)] done", u"quote {Pos(\"[\", s)} done"},
        {u"unclosed quote ['abc]", u"unclosed quote ['abc]"},
        {u"no expressions", u"no expressions"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        auto out = expandMemoText(c.text, u"[", u"]", [](std::u16string_view e) {
            return u"{" + std::u16string(e) + u"}";
        });
        EXPECT_EQ(out, c.expected);
    }
}

// The delimiters come from a comma-separated pair, and text in the default brackets is then left
// alone. Empty text, or an empty half, falls back to [ and ].
TEST(MemoTextTest, OwnDelimiters) {
    auto [open, close] = expressionDelimiters(u"<%,%>");
    EXPECT_EQ(open, u"<%");
    EXPECT_EQ(close, u"%>");
    auto out = expandMemoText(u"a <%x%> [y]", open, close,
                              [](std::u16string_view e) { return std::u16string(e) + u"!"; });
    EXPECT_EQ(out, u"a x! [y]");
    EXPECT_EQ(expressionDelimiters(u"").first, u"[");
    EXPECT_EQ(expressionDelimiters(u",").second, u"]");
}

}  // namespace
}  // namespace tarn::engine
