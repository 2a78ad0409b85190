// The designer window: the report's pages with their objects, a property list for the selected
// object, the data sets with their fields to drag onto bands, the script with its functions, and
// Save, Save As, New, Undo, Redo and Run. Modal; the report is edited in place, so what the
// designer leaves is what the caller finds in the report. Closing, Escape and New ask before
// unsaved changes are dropped; a dropped change leaves the report as its file holds it.
#pragma once

#include <QDialog>
#include <span>
#include <vector>

#include "engine/ui/DesignCanvas.h"
#include "engine/ui/DesignerModel.h"
#include "engine/value/ScriptError.h"

class QAction;
class QLabel;
class QLayout;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QComboBox;
class QToolBar;

namespace tarn::ui {

class DataTreeWidget;
class PropertyBrowser;
class ReportTreeWidget;
class ScriptEditor;
class ScriptHighlighter;

class DesignerDialog final : public QDialog {
    Q_OBJECT

public:
    DesignerDialog(engine::Report& report, DesignerSettings settings, DialogControls controls,
                   std::vector<DataSetEntry> dataSets, QWidget* parent = nullptr);
    ~DesignerDialog() override;

    DesignerModel& model() noexcept { return m_model; }
    std::vector<DesignCanvas*> canvases() const;
    PropertyBrowser* propertyBrowser() const noexcept { return m_propertyBrowser; }
    QTreeWidget* functionTree() const noexcept { return m_functions; }
    DataTreeWidget* dataTree() const noexcept { return m_dataTree; }
    ScriptEditor* scriptEditor() const noexcept { return m_editor; }
    QTabWidget* tabs() const noexcept { return m_tabs; }
    ReportTreeWidget* reportTree() const noexcept { return m_reportTree; }
    // Selects the named object on its page; false when there is none.
    bool selectObject(std::u16string_view name);
    engine::ReportObject* selectedObject() const;
    // Compiles the script as it stands in the editor, and the expressions in the memos; the
    // text shown under it: "No errors.", "rep1.fr3, script line N, column C: message" (the
    // cursor goes to that line, which is marked) or "Memo1: message".
    QString checkScript();
    // Save writes the report's file name; errors go to a message box.
    bool save();
    // Opens the report file in place of this report, after asking about unsaved changes; a
    // file that cannot be read shows its error and leaves the report as it was. False when
    // nothing was opened.
    bool openFile(const QString& path);
    // The report's file could not be read: the designer shows a new report under its name, and
    // the first save asks before it replaces the file.
    void startOverDamagedFile();
    // Deletes the objects selected on the current page, or the data set chosen in the data tree.
    void deleteSelected();
    void undo();
    void redo();
    // The memo editor on the memo's text; OK applies text and direction as one step.
    void editMemoText(engine::ReportObject& memo);
    // The memo's text edited where it lies on the current page (InPlaceMemoEditor.h).
    void editTextInPlace(engine::ReportObject& memo);
    // Closing asks first when there are unsaved changes (Escape and the close button).
    void reject() override;

private:
    // The band menu's entry for a band class: its name in the user's language.
    static QString bandCaption(std::u16string_view className);
    void buildActions();
    void addEditMenu(QToolBar* bar);
    void addArrangeMenu(QToolBar* bar);
    void addViewControls(QToolBar* bar);
    // The Report menu (its options, its variables) and the Page menu (new, delete, move); in
    // DesignerReportActions.cpp.
    void addReportMenus(QToolBar* bar);
    void askPictureToInsert();
    void deleteCurrentPage();
    void moveCurrentPage(int step);
    void showPageTab(const engine::ReportObject& page);
    void applyViewSettings();
    void clipboard(ClipboardAction action);
    // The objects go to the system clipboard, so another designer window or program can paste.
    void copyToSystemClipboard(std::span<engine::ReportObject* const> objects);
    // The designer objects on the system clipboard become the ones to paste; false when it
    // holds none (text, images, or objects from elsewhere that the report cannot take).
    bool takeSystemClipboard();
    QWidget* buildScriptTab();
    QWidget* buildSidePanel(const std::vector<DataSetEntry>& dataSets);
    QWidget* buildDataPanel();
    void fillDataTree();
    // A new data set of the class, shown in the inspector.
    void addDataSet(std::u16string_view className);
    QLayout* buildFindRow(QWidget* tab);
    void askLineToGo();
    void fillFunctionTree();
    void rebuildPages();
    void showProperties(engine::ReportObject* object);
    void propertyChanged();
    void storeScript();
    void loadScript();
    void languageChosen(int index);
    void newReport();
    // "Open...": the file dialog, then openFile.
    void openReport();
    // The File menu (New, Open..., Recent Files, Save, Save As..., Run) before the tool bar's
    // buttons.
    void addFileMenu(QToolBar* bar);
    // The tree's choice selected on its page.
    void selectFromTree(const QStringList& names);
    bool saveAs();
    // Save / Discard / Cancel when there are unsaved changes; true when the caller may go on.
    bool settleUnsavedChanges();
    void selectAfterRebuild(const std::vector<std::u16string>& names);
    void afterDocumentReplaced(const std::u16string& selected);
    void run();
    // The error's text under the script, its line marked; the text for a message box.
    QString showScriptError(const script::ScriptError& error);
    // The title with the file's name and "*" while changed, the bar under the pages that lists
    // what preparation does not lay out yet, and the object tree; all follow every change.
    void updateTitle();
    void updateWarnings();
    DesignCanvas* currentCanvas() const;
    // What the inspector shows: the page's selection, or a data set or the report alone.
    std::vector<engine::ReportObject*> shownSelection() const;
    void showError(const QString& text);

    DesignerModel m_model;
    DialogControls m_controls;
    std::vector<std::u16string> m_dataSetNames;  // the designer's own, beside the report's
    QTabWidget* m_tabs = nullptr;
    QWidget* m_scriptTab = nullptr;
    ScriptEditor* m_editor = nullptr;
    ScriptHighlighter* m_highlighter = nullptr;
    QComboBox* m_language = nullptr;
    QLabel* m_checkResult = nullptr;
    QLabel* m_inspectorMessage = nullptr;  // why the last edit was refused
    QListWidget* m_warnings = nullptr;
    QTreeWidget* m_functions = nullptr;
    PropertyBrowser* m_propertyBrowser = nullptr;
    DataTreeWidget* m_dataTree = nullptr;
    ReportTreeWidget* m_reportTree = nullptr;
    engine::ReportObject* m_shown = nullptr;  // whose properties the list holds
    bool m_loadingScript = false;
    double m_zoom = 1;  // 0: fit the paper's width
    double m_grid = 1;  // millimetres; 0: no snapping
    DesignUnit m_unit = DesignUnit::Millimetres;
};

}  // namespace tarn::ui
