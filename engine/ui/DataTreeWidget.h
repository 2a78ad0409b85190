// The designer's data tree beside the inspector: the report's data sets with their fields, as
// DesignDataSets lists them. A field is dragged from here onto a band; a set chosen here shows
// its properties in the inspector.
#pragma once

#include <QTreeWidget>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/DesignDataSets.h"

namespace tarn::ui {

class DataTreeWidget final : public QTreeWidget {
    Q_OBJECT

public:
    explicit DataTreeWidget(QWidget* parent = nullptr);

    // Fills the tree anew from the report; sets that were closed stay closed.
    void fill(const engine::Report& report, std::span<const std::u16string> extra);
    // The item of a set (by user name) or of one of its fields; null when there is none.
    QTreeWidgetItem* itemOf(const QString& dataSet, const QString& field = {}) const;
    // What dragging the item carries: a field's drag, else none.
    static std::optional<DraggedField> fieldOf(const QTreeWidgetItem& item);

signals:
    // A set was chosen: the element's Name, empty for a set with no element on the data page.
    void dataSetChosen(const QString& name);
    // The Delete key on a set.
    void deleteRequested();

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tarn::ui
