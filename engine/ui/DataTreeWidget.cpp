// The data tree's items and the drag of a field.
#include "engine/ui/DataTreeWidget.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QSet>

namespace tarn::ui {
namespace {

// Builds the QString from the view's explicit length, so the view needs no terminating null.
QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Item data: the set's user name on every item, the field's name on field items, the element's
// Name on set items.
constexpr int kDataSetRole = Qt::UserRole;
// Holds the field's name only on field items. An empty value is how fieldOf tells a set item from
// a field item.
constexpr int kFieldRole = Qt::UserRole + 1;
// Holds the element's Name only on set items. It is empty for listed sets, which disables Delete
// on them.
constexpr int kElementRole = Qt::UserRole + 2;

}  // namespace

// The tree is drag-only and single-selection. A click on a top-level item emits its element name,
// which is empty for a listed set. A click on a field item emits nothing.
DataTreeWidget::DataTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("DataTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item->parent() == nullptr) {
            emit dataSetChosen(item->data(0, kElementRole).toString());
        }
    });
}

// The collapsed sets' user names are gathered before clear(), which deletes every item. Sets are
// matched by user name afterwards, so a set whose user name changed counts as new and opens.
void DataTreeWidget::fill(const engine::Report& report, std::span<const std::u16string> extra) {
    // Sets shown before keep their state; new ones open, showing their fields.
    QSet<QString> shut;
    for (int index = 0; index < topLevelItemCount(); ++index) {
        if (!topLevelItem(index)->isExpanded()) {
            shut.insert(topLevelItem(index)->data(0, kDataSetRole).toString());
        }
    }
    clear();
    for (const DesignDataSet& set : designDataSetsOf(report, extra)) {
        auto* item = new QTreeWidgetItem(this, {qs(set.userName)});
        item->setData(0, kDataSetRole, qs(set.userName));
        // Listed sets store an empty element name. Clicking one then emits an empty name, and
        // keyPressEvent ignores Delete on it.
        item->setData(0, kElementRole,
                      set.origin == DataSetOrigin::Listed ? QString() : qs(set.name));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        const QString kind = set.description.empty() ? qs(set.className) : qs(set.description);
        item->setToolTip(
            0, kind.isEmpty() ? qs(set.name) : qs(set.name) + QStringLiteral(": ") + kind);
        for (const std::u16string& field : set.fields) {
            auto* fieldItem = new QTreeWidgetItem(item, {qs(field)});
            fieldItem->setData(0, kDataSetRole, qs(set.userName));
            fieldItem->setData(0, kFieldRole, qs(field));
            fieldItem->setToolTip(0, qs(fieldExpression(set.userName, field)));
            // Only field items get ItemIsDragEnabled, so a drag can start only from a field.
            fieldItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        }
        item->setExpanded(!shut.contains(qs(set.userName)));
    }
}

// A linear scan over top-level items by user name. With an empty field the first matching set is
// returned. Otherwise, if that set lacks the field, the scan goes on to later sets with the same
// user name before returning null.
QTreeWidgetItem* DataTreeWidget::itemOf(const QString& dataSet, const QString& field) const {
    for (int index = 0; index < topLevelItemCount(); ++index) {
        QTreeWidgetItem* set = topLevelItem(index);
        if (set->data(0, kDataSetRole).toString() != dataSet) {
            continue;
        }
        if (field.isEmpty()) {
            return set;
        }
        for (int child = 0; child < set->childCount(); ++child) {
            if (set->child(child)->data(0, kFieldRole).toString() == field) {
                return set->child(child);
            }
        }
    }
    return nullptr;
}

// Set items carry no field role, so an empty string here means a set item and yields none.
std::optional<DraggedField> DataTreeWidget::fieldOf(const QTreeWidgetItem& item) {
    const QString field = item.data(0, kFieldRole).toString();
    if (field.isEmpty()) {
        return std::nullopt;
    }
    return DraggedField{item.data(0, kDataSetRole).toString().toStdU16String(),
                        field.toStdU16String()};
}

// Delete acts only on a current top-level item with an element name. dataSetChosen is emitted
// first, so the receiver knows which set deleteRequested refers to. Any other key goes to the base
// class.
void DataTreeWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && currentItem() != nullptr &&
        currentItem()->parent() == nullptr &&
        !currentItem()->data(0, kElementRole).toString().isEmpty()) {
        emit dataSetChosen(currentItem()->data(0, kElementRole).toString());
        emit deleteRequested();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

QStringList DataTreeWidget::mimeTypes() const {
    return {QString::fromLatin1(kFieldMimeType)};
}

// Returning null for several items or for a set item gives the view no drag data. The custom type
// carries dragTextOf as UTF-8 for the canvas.
QMimeData* DataTreeWidget::mimeData(const QList<QTreeWidgetItem*>& items) const {
    if (items.size() != 1) {
        return nullptr;
    }
    const std::optional<DraggedField> field = fieldOf(*items.front());
    if (!field) {
        return nullptr;
    }
    auto* carried = new QMimeData;
    carried->setData(QString::fromLatin1(kFieldMimeType),
                     QString::fromStdU16String(dragTextOf(*field)).toUtf8());
    // Dropped into a text editor, the field arrives as the text a memo shows.
    carried->setText(qs(fieldExpression(field->dataSet, field->field)));
    return carried;
}

}  // namespace tarn::ui
