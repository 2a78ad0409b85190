// Highlighting rules of the two script languages. Only the lexers know the syntax for real;
// these patterns colour text and decide nothing.
#include "engine/ui/ScriptHighlighter.h"

namespace tarn::ui {
namespace {

// Matched with CaseInsensitiveOption in buildRules, so IF or Begin colour as keywords too. The \b
// on both sides leaves a keyword inside a longer name, such as ifx, uncoloured.
constexpr const char* kCppKeywords =
    "\\b(?:if|else|switch|case|default|while|do|for|break|continue|return|exit|try|catch|"
    "finally|delete|new|int|long|double|float|string|char|bool|variant|TDateTime|void|true|"
    "false|null|nil)\\b";
constexpr const char* kPascalKeywords =
    "\\b(?:program|uses|var|const|procedure|function|begin|end|if|then|else|case|of|while|do|"
    "repeat|until|for|to|downto|try|finally|except|with|exit|break|continue|and|or|xor|not|"
    "div|mod|shl|shr|in|nil|true|false|Result|Integer|String|Double|Boolean|Variant|"
    "TDateTime|Extended|Real|Char|Cardinal|Int64)\\b";

// Italic is always set, so passing false clears it, while the weight changes only when bold is
// asked for.
QTextCharFormat charFormat(const QColor& colour, bool bold = false, bool italic = false) {
    QTextCharFormat result;
    result.setForeground(colour);
    if (bold) {
        result.setFontWeight(QFont::Bold);
    }
    result.setFontItalic(italic);
    return result;
}

}  // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument* document, ScriptLanguage language)
    : QSyntaxHighlighter(document), m_language(language) {
    // Set before buildRules, which copies this format into the // rule of either language.
    m_comment = charFormat(QColor(0, 128, 0), false, true);
    buildRules();
}

// The rules depend on the language, so every block already coloured is done again with the new
// ones.
void ScriptHighlighter::setLanguage(ScriptLanguage language) {
    m_language = language;
    buildRules();
    rehighlight();
}

// The order of push_back matters: highlightBlock applies the rules in turn, and a later setFormat
// over the same range replaces an earlier one. So strings and comments overwrite a number or
// keyword inside them, and block comments, applied after all rules, win over everything.
void ScriptHighlighter::buildRules() {
    const auto option = QRegularExpression::CaseInsensitiveOption;
    m_rules.clear();
    const bool cpp = m_language == ScriptLanguage::CppScript;
    m_rules.push_back({QRegularExpression(QLatin1String("\\b[0-9]+(?:\\.[0-9]+)?\\b")),
                       charFormat(QColor(160, 0, 160))});
    m_rules.push_back(
        {QRegularExpression(QLatin1String(cpp ? kCppKeywords : kPascalKeywords), option),
         charFormat(QColor(0, 0, 160), true)});
    if (cpp) {
        m_rules.push_back(
            {QRegularExpression(QLatin1String("^\\s*#\\w+")), charFormat(QColor(128, 64, 0))});
        m_rules.push_back(
            {QRegularExpression(QLatin1String(R"("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*')")),
             charFormat(QColor(180, 0, 0))});
        m_rules.push_back({QRegularExpression(QLatin1String("//[^\\n]*")), m_comment});
        m_commentStart = QRegularExpression(QLatin1String("/\\*"));
        m_commentEnd = QRegularExpression(QLatin1String("\\*/"));
    } else {
        // Pascal quotes a quote by doubling it, so 'it''s' is one string; # followed by digits
        // gets the string colour too.
        m_rules.push_back({QRegularExpression(QLatin1String("'(?:[^']|'')*'|#[0-9]+")),
                           charFormat(QColor(180, 0, 0))});
        m_rules.push_back({QRegularExpression(QLatin1String("//[^\\n]*")), m_comment});
        m_commentStart = QRegularExpression(QLatin1String("\\{|\\(\\*"));
        m_commentEnd = QRegularExpression(QLatin1String("\\}|\\*\\)"));
    }
}

// Each rule colours all its non-overlapping matches in this block; multi-line comments come last
// so they cover what the rules coloured.
void ScriptHighlighter::highlightBlock(const QString& text) {
    for (const Rule& rule : m_rules) {
        auto matches = rule.pattern.globalMatch(text);
        while (matches.hasNext()) {
            const auto match = matches.next();
            setFormat(static_cast<int>(match.capturedStart()),
                      static_cast<int>(match.capturedLength()), rule.format);
        }
    }
    highlightBlockComments(text);
}

// Comments that may span lines: the block state remembers an open one.
void ScriptHighlighter::highlightBlockComments(const QString& text) {
    // State 1 means this block ends inside an open comment; QSyntaxHighlighter then redoes the
    // next block, whose previousBlockState sees it.
    setCurrentBlockState(0);
    // A block that follows an open comment is comment from column 0; otherwise the first opener on
    // the line starts one.
    qsizetype start = previousBlockState() == 1 ? 0 : text.indexOf(m_commentStart);
    while (start >= 0) {
        // When the comment began in an earlier block, its closer may sit at column 0; otherwise
        // the search starts one character past the opener's first.
        const auto end = m_commentEnd.match(text, start + (previousBlockState() == 1 ? 0 : 1));
        qsizetype length = 0;
        if (!end.hasMatch()) {
            setCurrentBlockState(1);
            length = text.length() - start;
        } else {
            length = end.capturedEnd() - start;
        }
        setFormat(static_cast<int>(start), static_cast<int>(length), m_comment);
        // Looks for another opener after this comment's end; with none, indexOf gives -1 and the
        // loop ends.
        start = text.indexOf(m_commentStart, start + length);
    }
}

}  // namespace tarn::ui
