// The designer's property inspector: the selected object's properties by group, each with an
// editor that fits it (numbers in the designer's unit, check boxes, choices, font and colour
// dialogs, frame lines, formats, data sets). Every edit goes through the model, so it can be
// undone; a property the file lacks is added when it is set.
#pragma once

#include <QStringList>
#include <QTreeWidget>

#include "engine/ui/DesignDataSets.h"
#include "engine/ui/DesignUnit.h"
#include "engine/ui/DesignerModel.h"
#include "engine/ui/PropertyCatalog.h"

namespace tarn::ui {

class PropertyBrowser final : public QTreeWidget {
    Q_OBJECT

public:
    explicit PropertyBrowser(DesignerModel& model, QWidget* parent = nullptr);

    // Shows the object's properties; null shows none. The object must stay alive until the next
    // call (the dialog calls again whenever the document is replaced).
    void showObject(engine::ReportObject* object);
    engine::ReportObject* object() const noexcept { return m_object; }
    void setUnit(DesignUnit unit);
    DesignUnit unit() const noexcept { return m_unit; }
    // The data sets the designer offers beside those the report lists.
    void setExtraDataSets(QStringList names) { m_extraDataSets = std::move(names); }
    // A value typed into a text or number editor is written when the editor is left; a save or
    // a question about unsaved changes calls this first so that it is not left behind.
    void commitPendingEdit();
    // The editor of a property row (its object name is the property's), null when not shown.
    QWidget* editorOf(const QString& property) const;

protected:
    // The names, with their captions, take the width they need up to three fifths; the editors
    // the rest.
    void resizeEvent(QResizeEvent* event) override;

signals:
    // After every change the inspector made through the model.
    void propertyChanged();
    // The "..." of a memo's text: the memo editor should open.
    void textEditRequested(engine::ReportObject* memo);
    // An edit the inspector did not make, and why (a name already in use).
    void editRefused(const QString& why);

private:
    void fitNameColumn();
    QWidget* editorFor(const PropertyRow& row);
    QWidget* lengthEditor(const PropertyRow& row);
    QWidget* numberEditor(const PropertyRow& row, bool whole);
    QWidget* booleanEditor(const PropertyRow& row);
    QWidget* textEditor(const PropertyRow& row);
    QWidget* pictureEditor(const PropertyRow& row);
    QString refusalOf(const QString& property, const QString& wanted, const QString& shown) const;
    QWidget* longTextEditor(const PropertyRow& row);
    QWidget* colorEditor(const PropertyRow& row);
    QWidget* fontEditor(const PropertyRow& row);
    struct FlagBit {
        QString name;  // the check box's object name
        QString shortText;
        QString toolTip;
    };
    // One check box per bit, lowest bit first.
    QWidget* bitsEditor(const PropertyRow& row, const QList<FlagBit>& labels);
    QWidget* choiceEditor(const PropertyRow& row);
    QWidget* formatEditor(const PropertyRow& row);
    QWidget* dataSetEditor(const PropertyRow& row);
    QWidget* fieldListEditor(const PropertyRow& row);
    QWidget* conditionEditor(const PropertyRow& row);
    QWidget* childBandEditor(const PropertyRow& row);
    QWidget* paperSizeEditor(const PropertyRow& row);
    QWidget* orientationEditor(const PropertyRow& row);
    QTreeWidgetItem* groupItem(PropertyGroup group);
    std::vector<DesignDataSet> dataSets() const;

    // Writes one property, then shows the rows again once the editor has returned.
    void write(const QString& name, const QString& value);
    void chooseFont();
    void changed();
    void refreshLater();

    DesignerModel& m_model;
    engine::ReportObject* m_object = nullptr;
    DesignUnit m_unit = DesignUnit::Millimetres;
    QStringList m_extraDataSets;
    bool m_refreshPending = false;
};

}  // namespace tarn::ui
