// Colours for the script editor: keywords, strings, numbers, comments and directives of the
// report's language (C++Script or PascalScript).
#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <vector>

namespace tarn::ui {

enum class ScriptLanguage { CppScript, PascalScript };

class ScriptHighlighter final : public QSyntaxHighlighter {
    Q_OBJECT

public:
    ScriptHighlighter(QTextDocument* document, ScriptLanguage language);
    void setLanguage(ScriptLanguage language);
    ScriptLanguage language() const noexcept { return m_language; }

protected:
    void highlightBlock(const QString& text) override;

private:
    struct Rule {
        QRegularExpression pattern;
        QTextCharFormat format;
    };
    void buildRules();
    void highlightBlockComments(const QString& text);

    ScriptLanguage m_language;
    std::vector<Rule> m_rules;
    QTextCharFormat m_comment;
    QRegularExpression m_commentStart;
    QRegularExpression m_commentEnd;
};

}  // namespace tarn::ui
