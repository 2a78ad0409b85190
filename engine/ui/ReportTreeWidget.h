// The designer's object tree beside the page: the report's pages with their bands and the
// objects on them, by name. Choosing items here selects them on the page; the page's selection
// is marked here. It follows every change by names, so it never holds pointers into a document
// that undo or a deletion has replaced.
#pragma once

#include <QStringList>
#include <QTreeWidget>
#include <span>

#include "engine/report/ReportObject.h"

namespace tarn::ui {

class ReportTreeWidget final : public QTreeWidget {
    Q_OBJECT

public:
    explicit ReportTreeWidget(QWidget* parent = nullptr);

    // Fills the tree from the pages when their outline (names, kinds, nesting) changed since the
    // last fill; the marked selection stays marked.
    void showPages(std::span<engine::ReportObject* const> pages);
    // Marks the objects' items (none for a null, the report or a data set), without signalling.
    void showSelection(std::span<engine::ReportObject* const> objects);
    QTreeWidgetItem* itemOf(const QString& name) const;
    // The names of the items marked as selected.
    QStringList selectedNames() const;

signals:
    // The user chose these items: the page's name alone, or objects of one page.
    void objectsChosen(const QStringList& names);

private:
    void markSelection();

    QStringList m_outline;  // depth, class and name of every item, to see whether it changed
    QStringList m_marked;
    bool m_marking = false;
};

}  // namespace tarn::ui
