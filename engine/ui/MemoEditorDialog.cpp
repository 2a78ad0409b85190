// The memo editor's text, direction switch and insertables.
#include "engine/ui/MemoEditorDialog.h"

#include <QActionGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextOption>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "engine/ui/FunctionTexts.h"
#include "engine/ui/UiTranslation.h"

namespace tarn::ui {
namespace {

// Only leaf items carry these two roles. Branch headings carry neither, so insertItem finds empty
// text on them and does nothing.
constexpr int kTextRole = Qt::UserRole;
constexpr int kDescriptionRole = Qt::UserRole + 1;

// The view need not be null-terminated, because its length is passed explicitly.
QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A function's description in the user's language, after its call as a script writes it.
QString descriptionOf(const Insertable& insertable) {
    // For a report variable this shows its expression; system variables and data-set entries have
    // an empty description.
    if (insertable.kind != InsertableKind::Function) {
        return qs(insertable.description);
    }
    // The stored description is the key that FunctionTexts::description translates into the user's
    // language.
    const QString description = FunctionTexts::description(insertable.description);
    // With a usage, the result reads "usage: description". Isolating the usage keeps a call's
    // characters in order inside right-to-left text. Host functions have no usage and show only
    // the description.
    return insertable.usage.empty()
               ? description
               : UiTranslation::sentence(UiTranslation::isolated(qs(insertable.usage)) +
                                         QStringLiteral(": ") + description);
}

}  // namespace

MemoEditorDialog::MemoEditorDialog(const QString& text, bool rightToLeft,
                                   const std::vector<Insertable>& insertables, QWidget* parent)
    : QDialog(parent),
      m_text(new QPlainTextEdit(this)),
      m_tree(new QTreeWidget(this)),
      m_description(new QLabel(this)),
      m_initialRightToLeft(rightToLeft) {
    setObjectName(QStringLiteral("MemoEditorDialog"));
    setLayoutDirection(UiTranslation::layoutDirection());
    setWindowTitle(tr("Memo Text"));
    resize(820, 480);
    m_text->setObjectName(QStringLiteral("MemoText"));
    // Editing uses plain "\n" between lines; text() turns each one back into CR LF.
    m_text->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_tree->setObjectName(QStringLiteral("Insertables"));
    m_tree->setHeaderLabel(tr("Insert"));
    m_description->setObjectName(QStringLiteral("InsertableDescription"));
    m_description->setWordWrap(true);
    auto* bar = new QToolBar(this);
    auto* direction = new QActionGroup(this);
    m_rightToLeft = bar->addAction(tr("Right to left"));
    m_leftToRight = bar->addAction(tr("Left to right"));
    // The shared QActionGroup keeps the two actions exclusive. A triggered action re-applies the
    // direction through setRightToLeft, which also sets the text's alignment.
    for (QAction* action : {m_rightToLeft, m_leftToRight}) {
        action->setCheckable(true);
        direction->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, action] { setRightToLeft(action == m_rightToLeft); });
    }
    auto* insert = bar->addAction(tr("Insert"));
    insert->setObjectName(QStringLiteral("InsertSelected"));
    // When the current item is a heading, or there is none, insertItem does nothing.
    connect(insert, &QAction::triggered, this, [this] { insertItem(m_tree->currentItem()); });
    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(m_tree, 1);
    sideLayout->addWidget(m_description);
    auto* split = new QSplitter(this);
    split->addWidget(m_text);
    split->addWidget(side);
    // These are the starting widths of the text and the side panel; the user can drag the splitter
    // afterwards.
    split->setSizes({520, 300});
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { insertItem(item); });
    // The label follows the current item and is cleared when no item is current.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        m_description->setText(item != nullptr ? item->data(0, kDescriptionRole).toString()
                                               : QString());
    });
    // The direction must be applied after the actions exist, and it checks one of them.
    fillTree(insertables);
    setRightToLeft(rightToLeft);
    // The initial text is taken through text() rather than from the parameter. A memo stored with
    // lone "\n" line breaks would otherwise compare as changed in reject() before anything was
    // typed.
    m_initialText = this->text();
    m_text->setFocus();
}

void MemoEditorDialog::reject() {
    // When both the text and the direction are unchanged, the dialog closes without asking.
    if (text() == m_initialText && rightToLeft() == m_initialRightToLeft) {
        QDialog::reject();
        return;
    }
    const auto answer = QMessageBox::question(
        this, windowTitle(), tr("The memo's text has changed. Keep the changes?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    // Cancel, or closing the question box, falls through both branches and leaves the dialog open.
    if (answer == QMessageBox::Save) {
        accept();
    } else if (answer == QMessageBox::Discard) {
        QDialog::reject();
    }
}

QString MemoEditorDialog::text() const {
    // Report files separate a memo's lines with CR LF.
    return m_text->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

bool MemoEditorDialog::rightToLeft() const {
    // The constructor checks one of the two exclusive actions, so from then on this reflects the
    // direction shown.
    return m_rightToLeft->isChecked();
}

// The text option sets the direction and alignment of the text itself. The widget's layout
// direction also moves its scroll bar and cursor behaviour to the matching side.
void MemoEditorDialog::setRightToLeft(bool rightToLeft) {
    (rightToLeft ? m_rightToLeft : m_leftToRight)->setChecked(true);
    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    QTextOption option = m_text->document()->defaultTextOption();
    option.setTextDirection(direction);
    option.setAlignment(rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    m_text->document()->setDefaultTextOption(option);
    m_text->setLayoutDirection(direction);
}

QTreeWidgetItem* MemoEditorDialog::branch(const QString& title, QTreeWidgetItem* parent) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent, {title})
                                   : new QTreeWidgetItem(m_tree, {title});
    // Headings cannot be selected; they hold no text to insert.
    item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    return item;
}

void MemoEditorDialog::fillTree(const std::vector<Insertable>& insertables) {
    QTreeWidgetItem* variables = branch(tr("Report variables"));
    QTreeWidgetItem* system = branch(tr("System variables"));
    QTreeWidgetItem* dataSets = branch(tr("Data sets"));
    QTreeWidgetItem* functions = branch(tr("Functions"));
    // Branches are created the first time a category or set name appears and are reused by name
    // afterwards. The branches therefore appear in the order their first entry arrives.
    std::map<QString, QTreeWidgetItem*> categories;
    std::map<QString, QTreeWidgetItem*> setItems;
    for (const Insertable& insertable : insertables) {
        QTreeWidgetItem* parent = variables;
        if (insertable.kind == InsertableKind::SystemVariable) {
            parent = system;
        } else if (insertable.kind == InsertableKind::DataSet) {
            parent = dataSets;
            if (!insertable.category.empty()) {
                // A new key starts as nullptr, and assigning through the reference stores the
                // branch in the map.
                QTreeWidgetItem*& set = setItems[qs(insertable.category)];
                if (set == nullptr) {
                    set = branch(qs(insertable.category), dataSets);
                    set->setExpanded(true);
                }
                parent = set;
            }
        } else if (insertable.kind == InsertableKind::Function) {
            QTreeWidgetItem*& category = categories[qs(insertable.category)];
            if (category == nullptr) {
                // The map key is the raw category name, while the heading shows the translated
                // category name.
                category = branch(FunctionTexts::category(insertable.category), functions);
            }
            parent = category;
        }
        // Names are code: isolated, they keep their order in a right-to-left tree.
        auto* item = new QTreeWidgetItem(parent, {UiTranslation::isolated(qs(insertable.label))});
        item->setData(0, kTextRole, qs(insertable.text));
        const QString description = descriptionOf(insertable);
        item->setData(0, kDescriptionRole, description);
        item->setToolTip(0, description);
    }
    variables->setExpanded(true);
    system->setExpanded(true);
    dataSets->setExpanded(true);
    functions->setExpanded(true);
}

void MemoEditorDialog::insertItem(QTreeWidgetItem* item) {
    // The check on empty text excludes the headings.
    if (item == nullptr || item->data(0, kTextRole).toString().isEmpty()) {
        return;
    }
    // The text replaces any selection and leaves the cursor after what was inserted.
    m_text->insertPlainText(item->data(0, kTextRole).toString());
    // Focus returns to the text after a double click or the toolbar button, so typing can
    // continue.
    m_text->setFocus();
}

}  // namespace tarn::ui
