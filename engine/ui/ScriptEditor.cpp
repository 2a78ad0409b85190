// Line numbers beside the script text.
#include "engine/ui/ScriptEditor.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>

#include "engine/ui/LocaleNumber.h"

namespace tarn::ui {
namespace {

// The strip left of the text. It asks the editor for its width and leaves the painting to the
// editor.
class LineNumberArea final : public QWidget {
public:
    explicit LineNumberArea(ScriptEditor* editor) : QWidget(editor), m_editor(editor) {}
    QSize sizeHint() const override { return {m_editor->lineNumberWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { m_editor->paintLineNumbers(event); }

private:
    ScriptEditor* m_editor;
};

}  // namespace

ScriptEditor::ScriptEditor(QWidget* parent)
    : QPlainTextEdit(parent), m_numbers(new LineNumberArea(this)) {
    setObjectName(QStringLiteral("ScriptEditor"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // A tab is as wide as two spaces of the fixed font.
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 2);
    keepLeftToRight();
    // Any edit removes the error mark, since the line it pointed at may have moved.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_errorLine != 0) {
            markErrorLine(0);
        }
    });
    // The number of lines can gain a digit, so the left margin is recomputed.
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateMargin(); });
    // On scrolling, the numbers are shifted by the same dy. Otherwise only the strip beside the
    // updated rectangle is repainted.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0) {
            m_numbers->scroll(0, dy);
        } else {
            m_numbers->update(0, rect.y(), m_numbers->width(), rect.height());
        }
    });
    updateMargin();
}

int ScriptEditor::lineNumberWidth() const {
    int digits = 1;
    // Counts the digits of the line count. For example, 1234 lines go 1234, 123, 12, 1, giving 4
    // digits.
    for (int count = std::max(1, blockCount()); count >= 10; count /= 10) {
        ++digits;
    }
    // Room for at least three digits plus 10 pixels. paintLineNumbers uses 5 of them as the right
    // inset.
    return 10 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(3, digits);
}

void ScriptEditor::updateMargin() {
    setViewportMargins(lineNumberWidth(), 0, 0, 0);
}

void ScriptEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    // Sits in the left margin that updateMargin reserved with setViewportMargins.
    m_numbers->setGeometry(area.left(), area.top(), lineNumberWidth(), area.height());
}

void ScriptEditor::paintLineNumbers(QPaintEvent* event) {
    QPainter painter(m_numbers);
    painter.fillRect(event->rect(), QColor(240, 240, 240));
    painter.setPen(QColor(130, 130, 130));
    QTextBlock block = firstVisibleBlock();
    // The first visible block's top in viewport coordinates. Each following block adds its height.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    // Stops at the first block below the repainted rectangle and skips blocks that end above it.
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top()) {
            painter.drawText(0, top, m_numbers->width() - 5, height, Qt::AlignRight,
                             localeNumberText(block.blockNumber() + 1));
        }
        block = block.next();
        top += height;
    }
}

// Scripts are code: a line starting with Persian text (a comment, a string) must not be laid
// out right to left, which would scramble it.
void ScriptEditor::keepLeftToRight() {
    setLayoutDirection(Qt::LeftToRight);
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    document()->setDefaultTextOption(option);
}

void ScriptEditor::keyPressEvent(QKeyEvent* event) {
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only plain Return or Enter indents. With any modifier, the default handling applies.
    if (!newLine || event->modifiers() != Qt::NoModifier) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString line = textCursor().block().text();
    qsizetype indent = 0;
    // Copies the line's leading blanks and tabs. For example, after "    x = 1" the new line
    // starts with four spaces.
    while (indent < line.size() && (line[indent] == u' ' || line[indent] == u'\t')) {
        ++indent;
    }
    textCursor().insertText(QLatin1Char('\n') + line.left(indent));
    ensureCursorVisible();
}

bool ScriptEditor::findText(const QString& text, bool backwards) {
    if (text.isEmpty()) {
        return false;
    }
    const QTextDocument::FindFlags flags =
        backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor found = document()->find(text, textCursor(), flags);
    if (found.isNull()) {
        // When nothing lies after (or before) the cursor, the search starts again from the
        // document's start (or end).
        QTextCursor wrapped(document());
        if (backwards) {
            wrapped.movePosition(QTextCursor::End);
        }
        found = document()->find(text, wrapped, flags);
    }
    if (found.isNull()) {
        return false;
    }
    setTextCursor(found);
    return true;
}

bool ScriptEditor::replaceNext(const QString& text, const QString& replacement) {
    QTextCursor cursor = textCursor();
    // Replaces only when the selection is exactly the text, as a previous find leaves it, then
    // moves on to the next match.
    if (!text.isEmpty() && cursor.selectedText() == text) {
        cursor.insertText(replacement);
        setTextCursor(cursor);
    }
    return findText(text);
}

int ScriptEditor::replaceAll(const QString& text, const QString& replacement) {
    if (text.isEmpty()) {
        return 0;
    }
    int count = 0;
    QTextCursor edit(document());
    // One edit block makes all the replacements a single undo step.
    edit.beginEditBlock();
    for (QTextCursor found = document()->find(text, 0); !found.isNull();
         found = document()->find(text, found)) {
        found.insertText(replacement);
        ++count;
    }
    edit.endEditBlock();
    return count;
}

void ScriptEditor::markErrorLine(int line) {
    // Lines count from 1. Zero or less clears the mark.
    m_errorLine = line;
    QList<QTextEdit::ExtraSelection> marks;
    if (line > 0) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(255, 215, 215));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        mark.cursor = QTextCursor(document()->findBlockByNumber(line - 1));
        marks.push_back(mark);
    }
    setExtraSelections(marks);
}

void ScriptEditor::goToLine(int line) {
    const QTextBlock block = document()->findBlockByNumber(std::max(0, line - 1));
    QTextCursor cursor(block);
    setTextCursor(cursor);
    centerCursor();
    setFocus();
}

}  // namespace tarn::ui
