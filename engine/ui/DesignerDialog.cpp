// The designer window's parts and actions.
#include "engine/ui/DesignerDialog.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>
#include <map>

#include "engine/builtins/Builtins.h"
#include "engine/ui/DesignCanvas.h"
#include "engine/ui/ReportUi.h"
#include "engine/ui/ScriptEditor.h"
#include "engine/ui/ScriptHighlighter.h"
#include "engine/value/ScriptError.h"

namespace tarn::ui {
namespace {

QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The editor keeps line feeds; the report file keeps CR LF.
std::u16string toFileLines(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return lines.toStdU16String();
}

ScriptLanguage languageOf(std::u16string_view name) {
    return name == engine::kCppScriptName ? ScriptLanguage::CppScript
                                          : ScriptLanguage::PascalScript;
}

}  // namespace

DesignerDialog::DesignerDialog(engine::Report& report, DesignerSettings settings,
                               DialogControls controls, std::vector<DataSetEntry> dataSets,
                               QWidget* parent)
    : QDialog(parent), m_model(report, std::move(settings)), m_controls(controls) {
    setObjectName(QStringLiteral("DesignerDialog"));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1100, 760);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("DesignerTabs"));
    m_scriptTab = buildScriptTab();
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(buildSidePanel(dataSets));
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({820, 280});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildActions();
    layout->addWidget(splitter, 1);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { storeScript(); });
    rebuildPages();
    updateTitle();
}

DesignerDialog::~DesignerDialog() = default;

void DesignerDialog::buildActions() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("DesignerToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout()->addWidget(bar);
    const auto add = [&](const QString& text, const char* name, auto slot) {
        QAction* action = bar->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(tr("New"), "New", [this] { newReport(); });
    add(tr("Save"), "Save", [this] { save(); })->setShortcut(QKeySequence::Save);
    add(tr("Save As..."), "SaveAs", [this] { saveAs(); });
    add(tr("Run"), "Run", [this] { run(); })->setShortcut(Qt::Key_F9);
    bar->addSeparator();
    const auto place = [this](NewObjectKind kind) {
        return [this, kind] {
            if (DesignCanvas* canvas = currentCanvas()) {
                canvas->placeNext(kind);
            }
        };
    };
    add(tr("Memo"), "AddMemo", place(NewObjectKind::Memo));
    add(tr("Line"), "AddLine", place(NewObjectKind::Line));
    add(tr("Shape"), "AddShape", place(NewObjectKind::Shape));
    auto* bands = new QMenu(this);
    for (std::u16string_view band : kDesignerBandClasses) {
        connect(bands->addAction(qs(band.substr(4))), &QAction::triggered, this, [this, band] {
            if (DesignCanvas* canvas = currentCanvas()) {
                canvas->select(&m_model.addBand(canvas->page(), band));
            }
        });
    }
    auto* bandButton = new QToolButton(bar);
    bandButton->setText(tr("Band"));
    bandButton->setObjectName(QStringLiteral("AddBand"));
    bandButton->setMenu(bands);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(bandButton);
    add(tr("Delete"), "Delete", [this] { deleteSelected(); })->setShortcut(QKeySequence::Delete);
}

QWidget* DesignerDialog::buildScriptTab() {
    auto* tab = new QWidget;
    m_editor = new ScriptEditor(tab);
    m_highlighter = new ScriptHighlighter(m_editor->document(), ScriptLanguage::PascalScript);
    m_language = new QComboBox(tab);
    m_language->setObjectName(QStringLiteral("ScriptLanguage"));
    m_language->addItems({qs(engine::kPascalScriptName), qs(engine::kCppScriptName)});
    auto* check = new QPushButton(tr("Check"), tab);
    check->setObjectName(QStringLiteral("CheckScript"));
    m_checkResult = new QLabel(tab);
    m_checkResult->setObjectName(QStringLiteral("CheckResult"));
    m_functions = new QTreeWidget(tab);
    m_functions->setObjectName(QStringLiteral("FunctionTree"));
    m_functions->setHeaderLabels({tr("Functions"), tr("Description")});
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Language:"), tab));
    row->addWidget(m_language);
    row->addWidget(check);
    row->addWidget(m_checkResult, 1);
    auto* split = new QSplitter(tab);
    split->addWidget(m_editor);
    split->addWidget(m_functions);
    split->setStretchFactor(0, 1);
    split->setSizes({560, 300});
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(row);
    layout->addWidget(split, 1);
    connect(check, &QPushButton::clicked, this, [this] { checkScript(); });
    connect(m_language, &QComboBox::currentIndexChanged, this, &DesignerDialog::languageChosen);
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loadingScript) {
            m_model.setModified(true);
            updateTitle();
        }
    });
    fillFunctionTree();
    return tab;
}

void DesignerDialog::fillFunctionTree() {
    std::map<std::u16string, QTreeWidgetItem*> categories;
    // The host's categories open, the engine's built-ins closed: authors look for the
    // report's own functions first.
    auto add = [&](std::u16string_view categoryName, std::u16string_view text,
                   std::u16string_view description, bool expanded) {
        QTreeWidgetItem*& category = categories[std::u16string(categoryName)];
        if (category == nullptr) {
            category = new QTreeWidgetItem(m_functions, {qs(categoryName)});
            category->setExpanded(expanded);
        }
        auto* item = new QTreeWidgetItem(category, {qs(text), qs(description)});
        item->setToolTip(0, qs(description));
        item->setToolTip(1, qs(description));
    };
    for (const script::FunctionInfo& function : m_model.report().functions()) {
        add(function.category, function.declaration, function.description, true);
    }
    for (const script::BuiltinFunction& function : script::builtinFunctions()) {
        add(function.category, function.usage, function.description, false);
    }
    m_functions->resizeColumnToContents(0);
}

QWidget* DesignerDialog::buildSidePanel(const std::vector<DataSetEntry>& dataSets) {
    auto* side = new QWidget(this);
    m_properties = new QTableWidget(0, 2, side);
    m_properties->setObjectName(QStringLiteral("PropertyList"));
    m_properties->setHorizontalHeaderLabels({tr("Property"), tr("Value")});
    m_properties->horizontalHeader()->setStretchLastSection(true);
    m_properties->verticalHeader()->setVisible(false);
    connect(m_properties, &QTableWidget::cellChanged, this, &DesignerDialog::propertyEdited);
    auto* dataList = new QListWidget(side);
    dataList->setObjectName(QStringLiteral("DataSets"));
    for (const DataSetEntry& entry : dataSets) {
        dataList->addItem(qs(entry.userName));
    }
    dataList->setMaximumHeight(80);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel(tr("Properties"), side));
    layout->addWidget(m_properties, 1);
    layout->addWidget(new QLabel(tr("Data sets"), side));
    layout->addWidget(dataList);
    return side;
}

// Pages are rebuilt whenever the document is replaced (new report, deletion).
void DesignerDialog::rebuildPages() {
    const int current = m_tabs->currentIndex();
    const QSignalBlocker blocker(m_tabs);
    while (m_tabs->count() > 0) {
        QWidget* tab = m_tabs->widget(0);
        m_tabs->removeTab(0);
        if (tab != m_scriptTab) {
            tab->deleteLater();
        }
    }
    for (engine::ReportObject* page : m_model.reportPages()) {
        auto* canvas = new DesignCanvas(m_model, *page);
        auto* scroll = new QScrollArea;
        scroll->setBackgroundRole(QPalette::Dark);
        scroll->setWidget(canvas);
        m_tabs->addTab(scroll, qs(page->name()));
        connect(canvas, &DesignCanvas::selectionChanged, this, &DesignerDialog::showProperties);
        connect(canvas, &DesignCanvas::changed, this, [this] { updateTitle(); });
    }
    m_tabs->addTab(m_scriptTab, tr("Script"));
    m_tabs->setCurrentIndex(std::clamp(current, 0, m_tabs->count() - 1));
    showProperties(nullptr);
    loadScript();
}

std::vector<DesignCanvas*> DesignerDialog::canvases() const {
    std::vector<DesignCanvas*> found;
    for (int index = 0; index < m_tabs->count(); ++index) {
        if (auto* scroll = qobject_cast<QScrollArea*>(m_tabs->widget(index))) {
            found.push_back(qobject_cast<DesignCanvas*>(scroll->widget()));
        }
    }
    return found;
}

DesignCanvas* DesignerDialog::currentCanvas() const {
    auto* scroll = qobject_cast<QScrollArea*>(m_tabs->currentWidget());
    return scroll != nullptr ? qobject_cast<DesignCanvas*>(scroll->widget()) : nullptr;
}

engine::ReportObject* DesignerDialog::selectedObject() const {
    DesignCanvas* canvas = currentCanvas();
    return canvas != nullptr ? canvas->selected() : nullptr;
}

bool DesignerDialog::selectObject(std::u16string_view name) {
    const std::vector<DesignCanvas*> all = canvases();
    for (std::size_t index = 0; index < all.size(); ++index) {
        engine::ReportObject* found = all[index]->page().findObject(name);
        if (found != nullptr) {
            m_tabs->setCurrentIndex(static_cast<int>(index));
            all[index]->select(found);
            return true;
        }
    }
    return false;
}

void DesignerDialog::showProperties(engine::ReportObject* object) {
    m_shown = object;
    const QSignalBlocker blocker(m_properties);
    m_properties->setRowCount(0);
    if (object == nullptr) {
        return;
    }
    const auto& attributes = object->attributes();
    m_properties->setRowCount(static_cast<int>(attributes.size()));
    for (std::size_t row = 0; row < attributes.size(); ++row) {
        auto* name = new QTableWidgetItem(qs(attributes[row].name));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_properties->setItem(static_cast<int>(row), 0, name);
        m_properties->setItem(static_cast<int>(row), 1,
                              new QTableWidgetItem(qs(attributes[row].value)));
    }
}

void DesignerDialog::propertyEdited(int row, int column) {
    if (m_shown == nullptr || column != 1) {
        return;
    }
    const std::u16string name = m_properties->item(row, 0)->text().toStdU16String();
    m_model.setProperty(*m_shown, name, m_properties->item(row, 1)->text().toStdU16String());
    for (DesignCanvas* canvas : canvases()) {
        canvas->update();
    }
    updateTitle();
}

void DesignerDialog::deleteSelected() {
    engine::ReportObject* selected = selectedObject();
    if (selected == nullptr) {
        return;
    }
    storeScript();
    m_model.deleteObject(*selected);
    rebuildPages();
    updateTitle();
}

void DesignerDialog::loadScript() {
    m_loadingScript = true;
    const std::u16string language = m_model.report().scriptLanguage();
    {
        const QSignalBlocker blocker(m_language);
        m_language->setCurrentText(qs(language));
    }
    m_highlighter->setLanguage(languageOf(language));
    QString text = qs(m_model.report().scriptText());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_editor->setPlainText(text);
    m_loadingScript = false;
}

void DesignerDialog::storeScript() {
    const std::u16string text = toFileLines(m_editor->toPlainText());
    if (text != m_model.report().scriptText()) {
        m_model.report().setScriptText(text);
    }
}

void DesignerDialog::languageChosen(int /*index*/) {
    const std::u16string language = m_language->currentText().toStdU16String();
    m_model.report().setScriptLanguage(language);
    m_highlighter->setLanguage(languageOf(language));
    m_model.setModified(true);
    updateTitle();
}

QString DesignerDialog::checkScript() {
    storeScript();
    QString result;
    try {
        m_model.report().compileScript();
        result = tr("No errors.");
    } catch (const script::ScriptError& error) {
        result = tr("Line %1: %2").arg(error.position().line).arg(QString::fromUtf8(error.what()));
        if (error.position().line > 0) {
            m_editor->goToLine(error.position().line);
        }
    } catch (const std::exception& error) {
        result = QString::fromUtf8(error.what());
    }
    m_checkResult->setText(result);
    return result;
}

bool DesignerDialog::save() {
    storeScript();
    try {
        m_model.save();
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
        return false;
    }
    updateTitle();
    return true;
}

void DesignerDialog::saveAs() {
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save Report As"), QString(),
        tr("Reports (*.%1)").arg(qs(m_model.settings().templateExtension)));
    if (path.isEmpty()) {
        return;
    }
    storeScript();
    try {
        m_model.saveAs(std::filesystem::path(path.toStdU16String()));
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    }
    updateTitle();
}

void DesignerDialog::newReport() {
    m_model.newReport();
    rebuildPages();
    updateTitle();
}

void DesignerDialog::run() {
    storeScript();
    try {
        showReport(m_model.report(), m_controls, this);
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    }
}

void DesignerDialog::updateTitle() {
    const std::filesystem::path& file = m_model.report().fileName();
    QString title = tr("Report Designer");
    if (!file.empty()) {
        title += QStringLiteral(" - ") + QString::fromStdU16String(file.filename().u16string());
    }
    setWindowTitle(m_model.modified() ? title + QStringLiteral(" *") : title);
}

void DesignerDialog::showError(const QString& text) {
    QMessageBox::critical(this, windowTitle(), text);
}

}  // namespace tarn::ui
