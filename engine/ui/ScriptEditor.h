// The designer's script editor: plain text with line numbers in a margin at the left.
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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateMargin();

    QWidget* m_numbers;
};

}  // namespace tarn::ui
