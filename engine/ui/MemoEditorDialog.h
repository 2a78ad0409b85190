// The memo editor: a memo's text on several lines, written right to left or left to right, with
// a tree of what can be inserted at the cursor (variables, data-set fields, functions). Nothing
// typed is dropped without asking.
#pragma once

#include <QDialog>
#include <vector>

#include "engine/ui/Insertables.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarn::ui {

class MemoEditorDialog final : public QDialog {
    Q_OBJECT

public:
    MemoEditorDialog(const QString& text, bool rightToLeft,
                     const std::vector<Insertable>& insertables, QWidget* parent = nullptr);

    QString text() const;
    bool rightToLeft() const;
    void setRightToLeft(bool rightToLeft);
    QPlainTextEdit* editor() const noexcept { return m_text; }
    QTreeWidget* insertables() const noexcept { return m_tree; }
    // Puts the item's text in at the cursor (a double click does the same).
    void insertItem(QTreeWidgetItem* item);
    // Escape, Cancel and the close button ask first when the text or its direction changed:
    // "Save" keeps the edit, "Discard" drops it, "Cancel" goes back to the editor.
    void reject() override;

private:
    void fillTree(const std::vector<Insertable>& insertables);
    QTreeWidgetItem* branch(const QString& title, QTreeWidgetItem* parent = nullptr);

    QPlainTextEdit* m_text;
    QTreeWidget* m_tree;
    QLabel* m_description;
    QAction* m_rightToLeft;
    QAction* m_leftToRight;
    QString m_initialText;  // as the memo holds it, CR LF between lines
    bool m_initialRightToLeft;
};

}  // namespace tarn::ui
