// The script editor on the offscreen platform: lines laid out left to right whatever script they
// start with, indentation kept on a new line, find and replace, and the error line's mark.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextBlock>

#include "engine/ui/ScriptEditor.h"

namespace tarn::ui {
namespace {

TEST(ScriptEditorTest, LinesStartingWithPersianTextStayLeftToRight) {
    ScriptEditor editor;
    editor.resize(600, 300);
    editor.setPlainText(QStringLiteral("\"جمع هزینه\" + Rv1;\n  Rv1 = 1;"));
    editor.show();
    const QTextBlock first = editor.document()->firstBlock();
    EXPECT_EQ(first.textDirection(), Qt::LeftToRight);
    // The line's first character is drawn at the left, its last at the right.
    QTextCursor cursor(first);
    const int start = editor.cursorRect(cursor).left();
    cursor.movePosition(QTextCursor::EndOfBlock);
    EXPECT_LT(start, editor.cursorRect(cursor).left());
    EXPECT_LT(start, editor.viewport()->width() / 4);
}

TEST(ScriptEditorTest, NewLineKeepsTheIndentation) {
    ScriptEditor editor;
    editor.setPlainText(QStringLiteral("{\n    a = 1;"));
    editor.moveCursor(QTextCursor::End);
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, QStringLiteral("b = 2;"));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("{\n    a = 1;\n    b = 2;"));
}

TEST(ScriptEditorTest, FindsWrapsAndReplaces) {
    ScriptEditor editor;
    editor.setPlainText(QStringLiteral("Rv1 = 1;\nx = Rv1;\nRv1 = Rv1 + 1;"));
    editor.moveCursor(QTextCursor::End);
    ASSERT_TRUE(editor.findText(QStringLiteral("Rv1")));  // wraps to the start
    EXPECT_EQ(editor.textCursor().selectionStart(), 0);
    EXPECT_TRUE(editor.replaceNext(QStringLiteral("Rv1"), QStringLiteral("Out")));
    EXPECT_EQ(editor.textCursor().selectionStart(), 13);  // the next one is selected
    EXPECT_FALSE(editor.findText(QStringLiteral("missing")));
    EXPECT_EQ(editor.replaceAll(QStringLiteral("Rv1"), QStringLiteral("Rv1Rv1")), 3);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Out = 1;\nx = Rv1Rv1;\nRv1Rv1 = Rv1Rv1 + 1;"));
    editor.undo();  // replacing all is one step
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Out = 1;\nx = Rv1;\nRv1 = Rv1 + 1;"));
}

TEST(ScriptEditorTest, TheErrorMarkGoesWithTheNextEdit) {
    ScriptEditor editor;
    editor.setPlainText(QStringLiteral("a\nb\nc"));
    editor.markErrorLine(2);
    ASSERT_EQ(editor.extraSelections().size(), 1);
    EXPECT_EQ(editor.extraSelections().front().cursor.blockNumber(), 1);
    EXPECT_EQ(editor.errorLine(), 2);
    editor.insertPlainText(QStringLiteral("x"));
    EXPECT_TRUE(editor.extraSelections().isEmpty());
    EXPECT_EQ(editor.errorLine(), 0);
}

}  // namespace
}  // namespace tarn::ui
