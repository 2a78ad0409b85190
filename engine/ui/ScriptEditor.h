// The designer's script editor: plain text with line numbers in a margin at the left. Every line
// is laid out left to right, whatever script its first letters are in, and a new line keeps the
// indentation of the one before. Find, replace and the mark of a line the check found wrong.
#pragma once

#include <QPlainTextEdit>

namespace tarn::ui {

class ScriptEditor final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ScriptEditor(QWidget* parent = nullptr);

    int lineNumberWidth() const;
    void paintLineNumbers(QPaintEvent* event);
    // Puts the cursor at the start of a 1-based line and shows it.
    void goToLine(int line);
    // Selects the next (or previous) occurrence, wrapping around the end; false when none.
    bool findText(const QString& text, bool backwards = false);
    // Replaces the selection when it is the text, then finds the next one.
    bool replaceNext(const QString& text, const QString& replacement);
    // Replaces every occurrence as one step of the editor's undo; the number replaced.
    int replaceAll(const QString& text, const QString& replacement);
    // Marks a 1-based line as the one in error until the text changes; 0 clears the mark.
    void markErrorLine(int line);
    int errorLine() const noexcept { return m_errorLine; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateMargin();
    void keepLeftToRight();

    QWidget* m_numbers;
    int m_errorLine = 0;
};

}  // namespace tarn::ui
