// The object tree's items and its selection both ways.
#include "engine/ui/ReportTreeWidget.h"

#include <QSignalBlocker>
#include <string_view>

namespace tarn::ui {
namespace {

// Converts a UTF-16 view to a QString by pointer and length, so the view need not end in a null
// character.
QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Only views and bands with a non-empty name reach the tree and the outline. An unnamed object is
// skipped with everything below it, because the recursion in outlineOf and addItems stops there.
// The tree finds its items by name, so an unnamed one could not be found anyway.
bool isShown(const engine::ReportObject& object) {
    return (object.isView() || object.kind() == engine::ObjectKind::Band) && !object.name().empty();
}

// Depth-first, each object as "depth class name": what the tree shows, and what tells whether
// it must be filled anew.
void outlineOf(const engine::ReportObject& object, int depth, QStringList& outline) {
    // For example, a band named Header1 directly under a page gives "1", then its class, then
    // "Header1". Pages are depth 0.
    outline.append(
        QStringLiteral("%1 %2 %3").arg(depth).arg(qs(object.className()), qs(object.name())));
    for (const auto& child : object.children()) {
        if (isShown(*child)) {
            outlineOf(*child, depth + 1, outline);
        }
    }
}

// Uses the same filter as outlineOf, so each page gets exactly the items its outline lists. The
// name goes in Qt::UserRole as the key that itemOf and the selection handler read back.
void addItems(const engine::ReportObject& object, QTreeWidgetItem& parent) {
    for (const auto& child : object.children()) {
        if (isShown(*child)) {
            auto* item = new QTreeWidgetItem(&parent, {qs(child->name())});
            item->setData(0, Qt::UserRole, qs(child->name()));
            item->setToolTip(0, qs(child->className()));
            addItems(*child, *item);
        }
    }
}

// Climbs to the top-level item. showPages makes every page a top-level item, so this is the item's
// page. Null stays null.
QTreeWidgetItem* pageItemOf(QTreeWidgetItem* item) {
    while (item != nullptr && item->parent() != nullptr) {
        item = item->parent();
    }
    return item;
}

}  // namespace

ReportTreeWidget::ReportTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("ReportTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        // markSelection raises m_marking while it changes the selection, so marks made from the
        // page's selection are not sent back as a user's choice.
        if (m_marking) {
            return;
        }
        // A page goes alone; objects only with others of the same page (the page shows one
        // page's selection).
        const QList<QTreeWidgetItem*> chosen = selectedItems();
        // The lead is the current item when it is selected, else the first selected item. Its name
        // always comes first in the signal.
        QTreeWidgetItem* lead = currentItem() != nullptr && currentItem()->isSelected()
                                    ? currentItem()
                                    : (chosen.isEmpty() ? nullptr : chosen.front());
        if (lead == nullptr) {
            return;
        }
        QStringList names{lead->data(0, Qt::UserRole).toString()};
        for (QTreeWidgetItem* item : chosen) {
            // A page as lead takes nothing else, and a page item is never added beside an object.
            // For example, lead Band1 on Page1 with Page1 and Memo3 of Page2 also selected emits
            // only Band1.
            if (item != lead && item->parent() != nullptr && lead->parent() != nullptr &&
                pageItemOf(item) == pageItemOf(lead)) {
                names.append(item->data(0, Qt::UserRole).toString());
            }
        }
        emit objectsChosen(names);
    });
}

void ReportTreeWidget::showPages(std::span<engine::ReportObject* const> pages) {
    QStringList outline;
    for (const engine::ReportObject* page : pages) {
        outlineOf(*page, 0, outline);
    }
    // When only properties or positions changed, the outline is equal and the existing items, with
    // the user's collapsing and scrolling, are left alone.
    if (outline == m_outline) {
        return;
    }
    m_outline = outline;
    // clear() and the refill would emit itemSelectionChanged. The blocker keeps that, and the
    // re-marking at the end, from reaching objectsChosen.
    const QSignalBlocker blocker(this);
    clear();
    for (const engine::ReportObject* page : pages) {
        auto* item = new QTreeWidgetItem(this, {qs(page->name())});
        item->setData(0, Qt::UserRole, qs(page->name()));
        item->setToolTip(0, qs(page->className()));
        addItems(*page, *item);
    }
    expandAll();
    // clear() dropped the selection, so the stored names are marked again on the new items.
    markSelection();
}

void ReportTreeWidget::showSelection(std::span<engine::ReportObject* const> objects) {
    // Names are kept rather than pointers, so a later showPages can re-mark them. Objects without
    // an item, such as the report or a data set, simply match nothing in itemOf.
    m_marked.clear();
    for (const engine::ReportObject* object : objects) {
        if (object != nullptr) {
            m_marked.append(qs(object->name()));
        }
    }
    markSelection();
}

void ReportTreeWidget::markSelection() {
    m_marking = true;
    clearSelection();
    QTreeWidgetItem* first = nullptr;
    for (const QString& name : m_marked) {
        if (QTreeWidgetItem* item = itemOf(name)) {
            item->setSelected(true);
            first = first != nullptr ? first : item;
        }
    }
    if (first != nullptr) {
        // NoUpdate makes the first marked item current without touching the selection, so a later
        // user choice takes it as lead.
        setCurrentItem(first, 0, QItemSelectionModel::NoUpdate);
        scrollToItem(first);
    }
    m_marking = false;
}

QTreeWidgetItem* ReportTreeWidget::itemOf(const QString& name) const {
    if (name.isEmpty()) {
        return nullptr;
    }
    // findItems matches the shown text, which here equals the stored name. The UserRole check
    // confirms it, and the first match in tree order wins.
    const QList<QTreeWidgetItem*> found = findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    for (QTreeWidgetItem* item : found) {
        if (item->data(0, Qt::UserRole).toString() == name) {
            return item;
        }
    }
    return nullptr;
}

QStringList ReportTreeWidget::selectedNames() const {
    QStringList names;
    for (const QTreeWidgetItem* item : selectedItems()) {
        names.append(item->data(0, Qt::UserRole).toString());
    }
    return names;
}

}  // namespace tarn::ui
