// The designer window's parts and actions.
#include "engine/ui/DesignerDialog.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/builtins/Builtins.h"
#include "engine/report/Fr3Reader.h"
#include "engine/report/ReportError.h"
#include "engine/ui/DataTreeWidget.h"
#include "engine/ui/DesignCanvas.h"
#include "engine/ui/DesignContextMenu.h"
#include "engine/ui/EngineMessages.h"
#include "engine/ui/FunctionTexts.h"
#include "engine/ui/LocaleNumber.h"
#include "engine/ui/MemoEditorDialog.h"
#include "engine/ui/PageView.h"
#include "engine/ui/PropertyBrowser.h"
#include "engine/ui/RecentFilesMenu.h"
#include "engine/ui/ReportTreeWidget.h"
#include "engine/ui/ReportUi.h"
#include "engine/ui/SaveFileName.h"
#include "engine/ui/ScriptEditor.h"
#include "engine/ui/ScriptHighlighter.h"
#include "engine/ui/UiTranslation.h"
#include "engine/value/ScriptError.h"

namespace tarn::ui {
namespace {

QString qs(std::u16string_view text) {
    // The length is passed explicitly, so the view needs no terminating null.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The editor keeps line feeds; the report file keeps CR LF.
std::u16string toFileLines(const QString& text) {
    QString lines = text;
    // CR LF first becomes LF so that text already holding CR LF does not turn into CR CR LF at the
    // next step; "a\r\nb\nc" ends as "a\r\nb\r\nc".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return lines.toStdU16String();
}

ScriptLanguage languageOf(std::u16string_view name) {
    // Any name but the C++ script's, an empty one included, highlights as Pascal script.
    return name == engine::kCppScriptName ? ScriptLanguage::CppScript
                                          : ScriptLanguage::PascalScript;
}

// The system clipboard's format for designer objects: the text of CopiedObjects.h.
constexpr char kObjectsMimeType[] = "application/x-tarn-report-objects";

// What the objects say, for pasting into a text editor: the texts of the memos among them.
QString plainTextOf(std::span<engine::ReportObject* const> objects) {
    QStringList texts;
    for (engine::ReportObject* object : objects) {
        // Each object forEach reaches is tested, so only memos contribute; each text's CR LF
        // becomes LF and the texts are joined by LF.
        object->forEach([&texts](engine::ReportObject& each) {
            if (each.kind() == engine::ObjectKind::Memo) {
                texts.append(qs(each.attribute(u"Text"))
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            }
        });
    }
    return texts.join(QLatin1Char('\n'));
}

// The engine names a failing memo's expression or event as "Name: message" at the line of the
// object's element in the file: that line is no line of the script.
bool isObjectPlace(const script::ScriptError& error, const engine::Report& report) {
    const QString message = QString::fromUtf8(error.what());
    const qsizetype nameEnd = message.indexOf(QStringLiteral(": "));
    // No ": " at all, or one at the very start, leaves no object name to look up.
    if (nameEnd <= 0) {
        return false;
    }
    const engine::ReportObject* object = report.findObject(message.left(nameEnd).toStdU16String());
    // The name alone is not enough: the error's line must also be that object's line in the file,
    // so a script message that merely begins with a known name and ": " still counts as a script
    // line.
    return object != nullptr && object->sourceLine() == error.position().line;
}

}  // namespace

DesignerDialog::DesignerDialog(engine::Report& report, DesignerSettings settings,
                               DialogControls controls, std::vector<DataSetEntry> dataSets,
                               QWidget* parent)
    : QDialog(parent), m_model(report, std::move(settings)), m_controls(controls) {
    setObjectName(QStringLiteral("DesignerDialog"));
    setLayoutDirection(UiTranslation::layoutDirection());
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1100, 760);
    // m_tabs must exist before the script tab and the pages go in; rebuildPages at the end fills
    // it.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("DesignerTabs"));
    // Built once and kept: rebuildPages takes this tab out and puts the same widget back, and
    // never deletes it.
    m_scriptTab = buildScriptTab();
    auto* side = new QSplitter(Qt::Vertical, this);
    side->setObjectName(QStringLiteral("SidePanel"));
    // The side panel stores the host's data set names in m_dataSetNames, which the data tree and
    // the memo editor read later.
    side->addWidget(buildSidePanel(dataSets));
    side->addWidget(buildDataPanel());
    // The inspector gets three parts of the column's height to the data panel's two.
    side->setStretchFactor(0, 3);
    side->setStretchFactor(1, 2);
    // The report tree must exist before rebuildPages and updateTitle below, which both show the
    // selection in it.
    m_reportTree = new ReportTreeWidget(this);
    connect(m_reportTree, &ReportTreeWidget::objectsChosen, this, &DesignerDialog::selectFromTree);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_reportTree);
    splitter->addWidget(m_tabs);
    splitter->addWidget(side);
    splitter->setStretchFactor(1, 1);
    // Only the middle pane, the tabs, stretches when the window grows; the side panes keep their
    // widths.
    splitter->setSizes({170, 600, 330});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The tool bar adds itself to the layout, so this call must come after the layout exists and
    // before the splitter is added, to sit above it.
    buildActions();
    layout->addWidget(splitter, 1);
    // The warnings list must exist before updateTitle, which fills it and shows or hides it.
    m_warnings = new QListWidget(this);
    m_warnings->setObjectName(QStringLiteral("WarningsBar"));
    // Room for about five rows of text plus a small frame.
    m_warnings->setMaximumHeight(fontMetrics().height() * 5 + 8);
    layout->addWidget(m_warnings);
    // Switching tabs writes the editor's text into the report, so the model holds the script
    // whichever tab the author goes to.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { storeScript(); });
    // Qt's own menus here too (the tool bar's overflow), which are windows of their own.
    for (QMenu* menu : findChildren<QMenu*>()) {
        UiTranslation::directMenu(*menu);
        // Menus of tool buttons count as context menus, which some desktops show without keys.
        for (QAction* action : menu->actions()) {
            action->setShortcutVisibleInContextMenu(true);
        }
    }
    // Last, once every part exists: it builds the page tabs and fills the inspector, the data tree
    // and the script.
    rebuildPages();
    updateTitle();
}

DesignerDialog::~DesignerDialog() = default;

// The band menu's entry for a band class: its name in the user's language. Keep in step with
// kDesignerBandClasses.
QString DesignerDialog::bandCaption(std::u16string_view className) {
    // QT_TR_NOOP only marks the captions for translation; tr translates the one found, at run
    // time.
    static constexpr std::pair<std::u16string_view, const char*> kCaptions[] = {
        {u"TfrxReportTitle", QT_TR_NOOP("Report Title")},
        {u"TfrxPageHeader", QT_TR_NOOP("Page Header")},
        {u"TfrxColumnHeader", QT_TR_NOOP("Column Header")},
        {u"TfrxHeader", QT_TR_NOOP("Header")},
        {u"TfrxGroupHeader", QT_TR_NOOP("Group Header")},
        {u"TfrxMasterData", QT_TR_NOOP("Master Data")},
        {u"TfrxDetailData", QT_TR_NOOP("Detail Data")},
        {u"TfrxGroupFooter", QT_TR_NOOP("Group Footer")},
        {u"TfrxFooter", QT_TR_NOOP("Footer")},
        {u"TfrxChild", QT_TR_NOOP("Child")},
        {u"TfrxReportSummary", QT_TR_NOOP("Report Summary")},
        {u"TfrxColumnFooter", QT_TR_NOOP("Column Footer")},
        {u"TfrxPageFooter", QT_TR_NOOP("Page Footer")},
    };
    for (const auto& [name, caption] : kCaptions) {
        if (name == className) {
            return tr(caption);
        }
    }
    // A class not in the table is shown without its first four characters, e.g. TfrxOverlay would
    // become Overlay.
    return qs(className.substr(4));
}

void DesignerDialog::buildActions() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("DesignerToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout()->addWidget(bar);
    // Each action gets an object name so the menus built later can find it with findChild and
    // share it instead of making a second action.
    const auto add = [&](const QString& text, const char* name, auto slot) {
        QAction* action = bar->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(tr("New"), "New", [this] { newReport(); })->setShortcut(QKeySequence::New);
    add(tr("Save"), "Save", [this] { save(); })->setShortcut(QKeySequence::Save);
    add(tr("Save As..."), "SaveAs", [this] { saveAs(); })->setShortcut(QKeySequence::SaveAs);
    add(tr("Run"), "Run", [this] { run(); })->setShortcut(Qt::Key_F9);
    bar->addSeparator();
    add(tr("Undo"), "Undo", [this] { undo(); })->setShortcut(QKeySequence::Undo);
    QAction* redoAction = add(tr("Redo"), "Redo", [this] { redo(); });
    // Redo answers the platform's redo keys and Ctrl+Y as well.
    redoAction->setShortcuts(QKeySequence::keyBindings(QKeySequence::Redo) +
                             QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y)});
    bar->addSeparator();
    // Returns a slot bound to one object kind; it does nothing while the script tab is current, as
    // currentCanvas is null there.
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
    add(tr("Check Box"), "AddCheckBox", place(NewObjectKind::CheckBox));
    add(tr("Barcode"), "AddBarcode", place(NewObjectKind::Barcode));
    add(tr("Picture..."), "AddPicture", [this] { askPictureToInsert(); });
    auto* bands = UiTranslation::newMenu(this);
    for (std::u16string_view band : kDesignerBandClasses) {
        // band points into kDesignerBandClasses, which outlives the connection; the new band goes
        // on the current page and becomes its selection.
        connect(bands->addAction(bandCaption(band)), &QAction::triggered, this, [this, band] {
            if (DesignCanvas* canvas = currentCanvas()) {
                canvas->select(&m_model.addBand(canvas->page(), band));
                updateTitle();
            }
        });
    }
    auto* bandButton = new QToolButton(bar);
    bandButton->setText(tr("Band"));
    bandButton->setObjectName(QStringLiteral("AddBand"));
    bandButton->setMenu(bands);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(bandButton);
    // No window-wide shortcut: Delete in a property cell or the script must not delete objects.
    // The page reports the key while it has the focus; the menus show it.
    QAction* remove = add(tr("Delete"), "Delete", [this] { deleteSelected(); });
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    bar->addSeparator();
    // addEditMenu and addFileMenu look up actions added above by name, so they must come after
    // them.
    addReportMenus(bar);
    addEditMenu(bar);
    addArrangeMenu(bar);
    addViewControls(bar);
    addFileMenu(bar);
}

// Undo and redo; copy, cut, paste, duplicate, delete and select all, whose keys work while the
// page has the focus; and the report's own properties (also a click on the grey around the
// paper).
void DesignerDialog::addEditMenu(QToolBar* bar) {
    auto* menu = UiTranslation::newMenu(this);
    menu->addActions(
        {findChild<QAction*>(QStringLiteral("Undo")), findChild<QAction*>(QStringLiteral("Redo"))});
    menu->addSeparator();
    // The page's keys, shown here: they act while the page has the focus (DesignCanvas).
    const auto item = [&](const QString& text, const char* name, const QKeySequence& keys,
                          auto slot) {
        QAction* added = menu->addAction(text);
        added->setObjectName(QLatin1String(name));
        added->setShortcut(keys);
        // WidgetShortcut keeps the keys from acting window-wide, so copy and paste in a text field
        // stay that field's own.
        added->setShortcutContext(Qt::WidgetShortcut);
        connect(added, &QAction::triggered, this, slot);
    };
    const auto copying = [this](ClipboardAction action) {
        // Each entry goes through clipboard with its own action.
        return [this, action] { clipboard(action); };
    };
    item(tr("Copy"), "Copy", QKeySequence::Copy, copying(ClipboardAction::Copy));
    item(tr("Cut"), "Cut", QKeySequence::Cut, copying(ClipboardAction::Cut));
    item(tr("Paste"), "Paste", QKeySequence::Paste, copying(ClipboardAction::Paste));
    item(tr("Duplicate"), "Duplicate", QKeySequence(Qt::CTRL | Qt::Key_D),
         copying(ClipboardAction::Duplicate));
    menu->addAction(findChild<QAction*>(QStringLiteral("Delete")));
    item(tr("Select All"), "SelectAll", QKeySequence::SelectAll, [this] {
        if (DesignCanvas* canvas = currentCanvas()) {
            canvas->selectAllViews();
        }
    });
    // The page's right-click menu's way to the inspector.
    QAction* properties = new QAction(tr("Properties"), this);
    properties->setObjectName(QStringLiteral("Properties"));
    connect(properties, &QAction::triggered, this, [this] { m_propertyBrowser->setFocus(); });
    menu->addSeparator();
    QAction* report = menu->addAction(tr("Report Properties"));
    report->setObjectName(QStringLiteral("ReportProperties"));
    connect(report, &QAction::triggered, this, [this] {
        if (DesignCanvas* canvas = currentCanvas()) {
            // Selecting the document root shows the report's own properties in the inspector.
            canvas->select(&m_model.report().document().root());
        }
    });
    auto* button = new QToolButton(bar);
    button->setText(tr("Edit"));
    button->setObjectName(QStringLiteral("EditMenu"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(button);
}

void DesignerDialog::addArrangeMenu(QToolBar* bar) {
    auto* menu = UiTranslation::newMenu(this);
    const std::pair<QString, AlignEdge> edges[] = {
        {tr("Align Left Edges"), AlignEdge::Left},
        {tr("Align Right Edges"), AlignEdge::Right},
        {tr("Align Top Edges"), AlignEdge::Top},
        {tr("Align Bottom Edges"), AlignEdge::Bottom},
        {tr("Centre Horizontally"), AlignEdge::CentreHorizontally},
        {tr("Centre Vertically"), AlignEdge::CentreVertically},
        {tr("Same Width"), AlignEdge::SameWidth},
        {tr("Same Height"), AlignEdge::SameHeight},
    };
    for (const auto& [text, edge] : edges) {
        // edge = edge copies the binding into each lambda, so each action keeps its own edge.
        connect(menu->addAction(text), &QAction::triggered, this, [this, edge = edge] {
            if (DesignCanvas* canvas = currentCanvas()) {
                // The whole selection is aligned, then pages and title are refreshed and the
                // primary object shown again, as its place or size may have changed.
                m_model.alignObjects(canvas->selection(), edge);
                propertyChanged();
                showProperties(canvas->selected());
            }
        });
    }
    menu->addSeparator();
    const auto order = [this](bool front) {
        engine::ReportObject* object = selectedObject();
        // Only views and bands change their order; a page, any other object or no selection leaves
        // the item without effect.
        if (object != nullptr && (object->isView() || object->kind() == engine::ObjectKind::Band)) {
            front ? m_model.bringToFront(*object) : m_model.sendToBack(*object);
            propertyChanged();
        }
    };
    QAction* front = menu->addAction(tr("Bring to Front"));
    front->setObjectName(QStringLiteral("BringToFront"));
    // order is copied into both slots; it captures only this.
    connect(front, &QAction::triggered, this, [order] { order(true); });
    QAction* back = menu->addAction(tr("Send to Back"));
    back->setObjectName(QStringLiteral("SendToBack"));
    connect(back, &QAction::triggered, this, [order] { order(false); });
    auto* button = new QToolButton(bar);
    button->setText(tr("Arrange"));
    button->setObjectName(QStringLiteral("ArrangeMenu"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(button);
}

// Zoom (fit width or 50 to 400 per cent) and the grid moves snap to.
void DesignerDialog::addViewControls(QToolBar* bar) {
    auto* zoom = new QComboBox(bar);
    zoom->setObjectName(QStringLiteral("DesignZoom"));
    // Data 0 means fit width, which applyViewSettings computes; the other entries store the
    // factor, 50 % as 0.5.
    zoom->addItem(tr("Fit Width"), 0.0);
    for (int percent : {50, 75, 100, 150, 200, 300, 400}) {
        zoom->addItem(tr("%1 %").arg(localeNumberText(percent)), percent / 100.0);
    }
    // Starts at 100 % (factor 1.0); changing the entry updates every page.
    zoom->setCurrentIndex(zoom->findData(1.0));
    connect(zoom, &QComboBox::currentIndexChanged, this, [this, zoom] {
        m_zoom = zoom->currentData().toDouble();
        applyViewSettings();
    });
    auto* grid = new QComboBox(bar);
    grid->setObjectName(QStringLiteral("DesignGrid"));
    // 0 means no grid, which also makes a paste fall back to the fixed step in clipboard; the
    // default is the 1 mm grid.
    grid->addItem(tr("No grid"), 0.0);
    for (double millimetres : {0.5, 1.0, 2.5, 5.0, 10.0}) {
        grid->addItem(tr("Grid %1 mm").arg(localeNumberText(millimetres)), millimetres);
    }
    grid->setCurrentIndex(grid->findData(1.0));
    connect(grid, &QComboBox::currentIndexChanged, this, [this, grid] {
        m_grid = grid->currentData().toDouble();
        applyViewSettings();
    });
    bar->addWidget(zoom);
    bar->addWidget(grid);
}

void DesignerDialog::applyViewSettings() {
    // Every page gets the same grid, unit and zoom; pages made by a rebuild receive them here.
    for (DesignCanvas* canvas : canvases()) {
        canvas->setGrid(m_grid);
        canvas->setUnit(m_unit);
        double zoom = m_zoom;
        if (zoom <= 0) {  // fit the paper's width into the visible area
            // The canvas sits in the scroll area's viewport, so the scroll area is its
            // grandparent; without one, a width of 800 is assumed.
            auto* scroll = qobject_cast<QScrollArea*>(canvas->parentWidget()->parentWidget());
            const double width = scroll != nullptr ? scroll->viewport()->width() : 800;
            // Zoom 1 first, so sizeHint gives the paper's unscaled width.
            canvas->setZoom(1);
            // The margins are taken off on both sides: were kPaperMargin 20, a viewport 800 wide
            // and a hint 1000 wide would give 760 / 960, about 0.79.
            zoom = (width - 2 * kPaperMargin) / (canvas->sizeHint().width() - 2 * kPaperMargin);
        }
        canvas->setZoom(zoom);
    }
}

void DesignerDialog::clipboard(ClipboardAction action) {
    DesignCanvas* canvas = currentCanvas();
    if (canvas == nullptr) {
        return;
    }
    const std::vector<engine::ReportObject*> selection = canvas->selection();
    // Copy and cut go out through the system clipboard; cut then deletes as the Delete action
    // would.
    if (action == ClipboardAction::Copy || action == ClipboardAction::Cut) {
        copyToSystemClipboard(selection);
        if (action == ClipboardAction::Cut) {
            deleteSelected();
        }
        return;
    }
    if (action == ClipboardAction::Duplicate) {
        // Duplicate copies into the model's own clipboard only and leaves the system clipboard
        // alone; paste first loads the system clipboard's designer objects into the model and
        // stops when there are none.
        m_model.copyObjects(selection);
    } else if (!takeSystemClipboard()) {
        return;
    }
    // Pasted and duplicated objects are set off a little, so they do not hide the originals: a
    // paste by a grid step, so that it stays on the grid.
    const double stepMm =
        action == ClipboardAction::Paste && canvas->grid() > 0 ? canvas->grid() : 4;
    // Millimetres become file pixels, the unit the offset is given in.
    const double offset = stepMm * engine::kPixelsPerMm;
    // A paste goes into the selected band; duplicates stay each in the band of its original.
    engine::ReportObject* into = action == ClipboardAction::Paste ? canvas->selected() : nullptr;
    std::vector<engine::ReportObject*> pasted = m_model.paste(canvas->page(), offset, offset, into);
    // The new objects become the selection, so a further paste or move acts on them.
    canvas->selectAll(std::move(pasted));
    propertyChanged();
}

void DesignerDialog::copyToSystemClipboard(std::span<engine::ReportObject* const> objects) {
    // The model serializes the objects; canPaste then tells whether anything was taken.
    m_model.copyObjects(objects);
    if (!m_model.canPaste()) {
        return;  // nothing that can be copied: the clipboard keeps what it had
    }
    const std::string text = m_model.clipboardText();
    auto content = std::make_unique<QMimeData>();
    content->setData(QLatin1String(kObjectsMimeType),
                     QByteArray(text.data(), qsizetype(text.size())));
    // Two forms: the private type for pasting back into a designer, and the memos' plain text for
    // other programs.
    content->setText(plainTextOf(objects));
    // QClipboard takes ownership of the mime data, hence release.
    QGuiApplication::clipboard()->setMimeData(content.release());
}

bool DesignerDialog::takeSystemClipboard() {
    const QMimeData* content = QGuiApplication::clipboard()->mimeData();
    // Only data in the designer's own format is read; plain text from elsewhere is no paste.
    if (content == nullptr || !content->hasFormat(QLatin1String(kObjectsMimeType))) {
        return false;
    }
    const QByteArray text = content->data(QLatin1String(kObjectsMimeType));
    // Returns whether the model accepted the text.
    return m_model.takeClipboardText(std::string_view(text.constData(), size_t(text.size())));
}

QWidget* DesignerDialog::buildScriptTab() {
    auto* tab = new QWidget;
    m_editor = new ScriptEditor(tab);
    // Starts on Pascal script; loadScript later sets the report's language.
    m_highlighter = new ScriptHighlighter(m_editor->document(), ScriptLanguage::PascalScript);
    m_language = new QComboBox(tab);
    m_language->setObjectName(QStringLiteral("ScriptLanguage"));
    // The combo's texts are the engine's language names; languageChosen stores the chosen text as
    // it stands.
    m_language->addItems({qs(engine::kPascalScriptName), qs(engine::kCppScriptName)});
    auto* check = new QPushButton(tr("Check"), tab);
    check->setObjectName(QStringLiteral("CheckScript"));
    m_checkResult = new QLabel(tab);
    m_checkResult->setObjectName(QStringLiteral("CheckResult"));
    m_functions = new QTreeWidget(tab);
    m_functions->setObjectName(QStringLiteral("FunctionTree"));
    m_functions->setHeaderLabels({tr("Functions"), tr("Description")});
    m_checkResult->setWordWrap(true);
    m_checkResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Language:"), tab));
    row->addWidget(m_language);
    row->addWidget(check);
    row->addStretch(1);
    row->addLayout(buildFindRow(tab));
    auto* editorColumn = new QWidget(tab);
    auto* column = new QVBoxLayout(editorColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_editor, 1);
    column->addWidget(m_checkResult);
    auto* split = new QSplitter(tab);
    split->addWidget(editorColumn);
    split->addWidget(m_functions);
    split->setStretchFactor(0, 1);
    split->setSizes({560, 300});
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(row);
    layout->addWidget(split, 1);
    connect(check, &QPushButton::clicked, this, [this] { checkScript(); });
    connect(m_language, &QComboBox::currentIndexChanged, this, &DesignerDialog::languageChosen);
    // Each edit writes the script to the report and updates the title's modified mark, except
    // while loadScript fills the editor.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loadingScript) {
            storeScript();
            updateTitle();
        }
    });
    // Built once, from the functions of the report given at construction and the engine's
    // built-ins.
    fillFunctionTree();
    return tab;
}

// Find, replace and go to line for the script; Ctrl+F and Ctrl+G reach them from the editor.
QLayout* DesignerDialog::buildFindRow(QWidget* tab) {
    auto* find = new QLineEdit(tab);
    find->setObjectName(QStringLiteral("FindText"));
    find->setPlaceholderText(tr("Find"));
    find->setClearButtonEnabled(true);
    auto* replacement = new QLineEdit(tab);
    replacement->setObjectName(QStringLiteral("ReplaceText"));
    replacement->setPlaceholderText(tr("Replace with"));
    auto* next = new QPushButton(tr("Find Next"), tab);
    auto* replace = new QPushButton(tr("Replace"), tab);
    auto* all = new QPushButton(tr("Replace All"), tab);
    auto* goTo = new QPushButton(tr("Go to Line..."), tab);
    connect(find, &QLineEdit::returnPressed, this,
            [this, find] { m_editor->findText(find->text()); });
    connect(next, &QPushButton::clicked, this, [this, find] { m_editor->findText(find->text()); });
    connect(replace, &QPushButton::clicked, this, [this, find, replacement] {
        m_editor->replaceNext(find->text(), replacement->text());
    });
    connect(all, &QPushButton::clicked, this, [this, find, replacement] {
        const int count = m_editor->replaceAll(find->text(), replacement->text());
        // %n picks the plural form for the count; the result shows in the check result label.
        m_checkResult->setText(tr("%n replaced.", nullptr, count));
    });
    connect(goTo, &QPushButton::clicked, this, [this] { askLineToGo(); });
    auto* findShortcut = new QAction(tab);
    findShortcut->setShortcut(QKeySequence::Find);
    // WidgetWithChildrenShortcut: Ctrl+F and Ctrl+G act only while the focus is inside the script
    // tab, so they never fire on the pages.
    findShortcut->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(findShortcut, &QAction::triggered, find, [find] {
        find->setFocus();
        find->selectAll();
    });
    auto* goToShortcut = new QAction(tab);
    goToShortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    goToShortcut->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(goToShortcut, &QAction::triggered, this, [this] { askLineToGo(); });
    // The actions must be added to the tab for their shortcuts to be live.
    tab->addActions({findShortcut, goToShortcut});
    auto* row = new QHBoxLayout;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{find, next, replacement, replace, all, goTo}) {
        row->addWidget(widget);
    }
    return row;
}

void DesignerDialog::askLineToGo() {
    bool chosen = false;
    // Offers the cursor's line (blocks count from 0, lines from 1), limited to 1 through the last
    // line; Cancel leaves chosen false and the cursor where it was.
    const int line = QInputDialog::getInt(this, tr("Go to Line"), tr("Line:"),
                                          m_editor->textCursor().blockNumber() + 1, 1,
                                          m_editor->blockCount(), 1, &chosen);
    if (chosen) {
        m_editor->goToLine(line);
    }
}

void DesignerDialog::fillFunctionTree() {
    std::map<std::u16string, QTreeWidgetItem*> categories;
    // The host's categories open, the engine's built-ins closed: authors look for the
    // report's own functions first. Declarations are code: isolated, they keep their order in a
    // right-to-left tree.
    auto add = [&](std::u16string_view categoryName, std::u16string_view text,
                   std::u16string_view description, bool expanded) {
        // One node per category name: a category met again reuses its node, so a name shared by
        // host and built-ins gets one node, open because host functions are added first.
        QTreeWidgetItem*& category = categories[std::u16string(categoryName)];
        if (category == nullptr) {
            category = new QTreeWidgetItem(m_functions, {FunctionTexts::category(categoryName)});
            category->setExpanded(expanded);
        }
        const QString described = FunctionTexts::description(description);
        // Column 0 holds the declaration, column 1 the translated description, which is also both
        // columns' tooltip.
        auto* item = new QTreeWidgetItem(category, {UiTranslation::isolated(qs(text)), described});
        item->setToolTip(0, described);
        item->setToolTip(1, described);
    };
    for (const script::FunctionInfo& function : m_model.report().functions()) {
        add(function.category, function.declaration, function.description, true);
    }
    for (const script::BuiltinFunction& function : script::builtinFunctions()) {
        add(function.category, function.usage, function.description, false);
    }
    // The first column is widened to the longest declaration.
    m_functions->resizeColumnToContents(0);
}

QWidget* DesignerDialog::buildSidePanel(const std::vector<DataSetEntry>& dataSets) {
    auto* side = new QWidget(this);
    m_propertyBrowser = new PropertyBrowser(m_model, side);
    connect(m_propertyBrowser, &PropertyBrowser::propertyChanged, this,
            &DesignerDialog::propertyChanged);
    connect(m_propertyBrowser, &PropertyBrowser::textEditRequested, this,
            [this](engine::ReportObject* memo) { editMemoText(*memo); });
    m_inspectorMessage = new QLabel(side);
    m_inspectorMessage->setObjectName(QStringLiteral("InspectorMessage"));
    m_inspectorMessage->setWordWrap(true);
    m_inspectorMessage->setStyleSheet(QStringLiteral("QLabel { color: #b00020; }"));
    m_inspectorMessage->hide();
    // A refused edit's reason stays in red below the inspector until the shown object changes or a
    // property changes.
    connect(m_propertyBrowser, &PropertyBrowser::editRefused, this, [this](const QString& why) {
        m_inspectorMessage->setText(why);
        m_inspectorMessage->show();
    });
    QStringList dataSetNames;
    for (const DataSetEntry& entry : dataSets) {
        dataSetNames.push_back(qs(entry.userName));
        // Kept as engine strings for the data tree and the memo editor's insertables; the
        // inspector gets them as QStrings.
        m_dataSetNames.push_back(entry.userName);
    }
    m_propertyBrowser->setExtraDataSets(dataSetNames);
    auto* unit = new QComboBox(side);
    unit->setObjectName(QStringLiteral("DesignUnit"));
    unit->addItem(tr("Millimetres"), static_cast<int>(DesignUnit::Millimetres));
    unit->addItem(tr("Centimetres"), static_cast<int>(DesignUnit::Centimetres));
    unit->addItem(tr("Inches"), static_cast<int>(DesignUnit::Inches));
    connect(unit, &QComboBox::currentIndexChanged, this, [this, unit] {
        // The combo's data holds the enum as int; the inspector and every page switch to the
        // chosen unit.
        m_unit = static_cast<DesignUnit>(unit->currentData().toInt());
        m_propertyBrowser->setUnit(m_unit);
        applyViewSettings();
    });
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(tr("Properties"), side), 1);
    heading->addWidget(unit);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(heading);
    layout->addWidget(m_propertyBrowser, 1);
    layout->addWidget(m_inspectorMessage);
    return side;
}

// The data sets with their fields, and the button that adds a set.
QWidget* DesignerDialog::buildDataPanel() {
    auto* panel = new QWidget(this);
    m_dataTree = new DataTreeWidget(panel);
    connect(m_dataTree, &DataTreeWidget::dataSetChosen, this, [this](const QString& name) {
        // An empty name, or one no object has, is ignored.
        engine::ReportObject* element =
            name.isEmpty() ? nullptr : m_model.report().findObject(name.toStdU16String());
        if (element != nullptr) {
            if (DesignCanvas* canvas = currentCanvas()) {
                // The page's selection is cleared so the inspector shows the set, and Delete then
                // removes the set, as deleteSelected checks the shown object first.
                canvas->select(nullptr);
            }
            showProperties(element);
        }
    });
    connect(m_dataTree, &DataTreeWidget::deleteRequested, this, [this] { deleteSelected(); });
    auto* menu = UiTranslation::newMenu(this);
    connect(menu->addAction(tr("User Data Set")), &QAction::triggered, this,
            [this] { addDataSet(kUserDataSetClass); });
    for (const engine::DataSetKind& kind : m_model.report().dataSetKinds()) {
        const std::u16string className = kind.className;
        QAction* action =
            menu->addAction(kind.description.empty() ? qs(kind.className) : qs(kind.description));
        action->setToolTip(qs(kind.className));
        // className is a copy captured by value, so the slot does not depend on the kind list.
        connect(action, &QAction::triggered, this, [this, className] { addDataSet(className); });
    }
    auto* add = new QToolButton(panel);
    add->setObjectName(QStringLiteral("AddDataSet"));
    add->setText(tr("Add Data Set"));
    add->setMenu(menu);
    add->setPopupMode(QToolButton::InstantPopup);
    auto* heading = new QHBoxLayout;
    auto* title = new QLabel(tr("Data"), panel);
    title->setToolTip(tr("Drag a field onto a band to show it there"));
    heading->addWidget(title, 1);
    heading->addWidget(add);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(heading);
    layout->addWidget(m_dataTree, 1);
    return panel;
}

void DesignerDialog::fillDataTree() {
    m_dataTree->fill(m_model.report(), m_dataSetNames);
}

void DesignerDialog::addDataSet(std::u16string_view className) {
    // An edit still open in the inspector is applied to its own object before the new set takes
    // the inspector.
    m_propertyBrowser->commitPendingEdit();
    engine::ReportObject& element = m_model.addDataSet(className);
    fillDataTree();
    // The tree was just refilled, so the new set's item is looked up again by user name.
    if (QTreeWidgetItem* item = m_dataTree->itemOf(qs(userNameOf(element)))) {
        m_dataTree->setCurrentItem(item);
    }
    if (DesignCanvas* canvas = currentCanvas()) {
        // The page selection is cleared before the inspector is pointed at the new set.
        canvas->select(nullptr);
    }
    showProperties(&element);
    updateTitle();
}

// Pages are rebuilt whenever the document is replaced (new report, deletion).
void DesignerDialog::rebuildPages() {
    const int current = m_tabs->currentIndex();
    // The blocker keeps currentChanged from calling storeScript with the editor's old text, which
    // would overwrite a script the model has just restored.
    const QSignalBlocker blocker(m_tabs);
    // The script tab first, so that taking the pages' tabs away never shows one of them: their
    // pages may be gone with the document they belonged to.
    m_tabs->setCurrentWidget(m_scriptTab);
    while (m_tabs->count() > 0) {
        QWidget* tab = m_tabs->widget(0);
        m_tabs->removeTab(0);
        if (tab != m_scriptTab) {
            // deleteLater, not delete: a rebuild can start from a canvas's own signal, and that
            // canvas must outlive the handler.
            tab->deleteLater();
        }
    }
    for (engine::ReportObject* page : m_model.reportPages()) {
        // One canvas per report page, inside a scroll area; the connections route its requests
        // back to this dialog.
        auto* canvas = new DesignCanvas(m_model, *page);
        auto* scroll = new QScrollArea;
        scroll->setBackgroundRole(QPalette::Dark);
        scroll->setWidget(canvas);
        m_tabs->addTab(scroll, qs(page->name()));
        connect(canvas, &DesignCanvas::selectionChanged, this, &DesignerDialog::showProperties);
        connect(canvas, &DesignCanvas::changed, this, [this] { updateTitle(); });
        connect(canvas, &DesignCanvas::deleteRequested, this, [this] { deleteSelected(); });
        connect(canvas, &DesignCanvas::clipboardRequested, this, &DesignerDialog::clipboard);
        connect(canvas, &DesignCanvas::documentReplaced, this, &DesignerDialog::selectAfterRebuild);
        connect(canvas, &DesignCanvas::textEditRequested, this,
                [this](engine::ReportObject* memo) { editTextInPlace(*memo); });
        canvas->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(canvas, &QWidget::customContextMenuRequested, this, [this, canvas](QPoint at) {
            newDesignContextMenu(*this, *canvas, at)->popup(canvas->mapToGlobal(at));
        });
    }
    m_tabs->addTab(m_scriptTab, tr("Script"));
    // The same tab number is kept where it still exists; e.g. tab 3 with two pages left falls to
    // 2, the script tab.
    m_tabs->setCurrentIndex(std::clamp(current, 0, m_tabs->count() - 1));
    applyViewSettings();
    // The inspector is cleared, as the object it showed may be gone; then data tree and script are
    // reloaded from the model.
    showProperties(nullptr);
    fillDataTree();
    loadScript();
}

std::vector<DesignCanvas*> DesignerDialog::canvases() const {
    std::vector<DesignCanvas*> found;
    for (int index = 0; index < m_tabs->count(); ++index) {
        // Only page tabs hold a scroll area, and they come before the script tab, so an index here
        // is also that page's tab index.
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
        // The first page holding an object of that name wins; false when none does.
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
    if (object != m_shown) {
        // The refusal message belongs to the object shown; showing the same object again keeps it.
        m_inspectorMessage->hide();
    }
    m_shown = object;
    m_propertyBrowser->showObject(object);
    // The report tree marks the whole selection, not just the inspected object.
    m_reportTree->showSelection(shownSelection());
}

std::vector<engine::ReportObject*> DesignerDialog::shownSelection() const {
    DesignCanvas* canvas = currentCanvas();
    // When the inspector shows the page's primary selected object, the page's whole selection is
    // returned; otherwise, e.g. for a data set chosen in the data tree, just the shown object.
    if (canvas != nullptr && canvas->selected() == m_shown) {
        return canvas->selection();
    }
    return {m_shown};
}

// A paper size may have changed as well as anything drawn.
void DesignerDialog::propertyChanged() {
    m_inspectorMessage->hide();
    const std::vector<DesignCanvas*> all = canvases();
    for (std::size_t index = 0; index < all.size(); ++index) {
        // Each page is resized to its size hint and redrawn, and its tab takes the page's current
        // name.
        all[index]->resize(all[index]->sizeHint());
        all[index]->update();
        m_tabs->setTabText(static_cast<int>(index), qs(all[index]->page().name()));
    }
    // A data set's name or fields may have changed.
    fillDataTree();
    updateTitle();
}

void DesignerDialog::deleteSelected() {
    // A data set chosen in the data tree is what the inspector shows.
    if (m_shown != nullptr && isDataSetElement(m_model.report(), *m_shown)) {
        // A data set is deleted through the model and the pages rebuilt, whatever the page has
        // selected.
        m_model.deleteDataSet(*m_shown);
        rebuildPages();
        updateTitle();
        return;
    }
    DesignCanvas* canvas = currentCanvas();
    if (canvas == nullptr || canvas->selected() == nullptr ||
        canvas->selected() == &canvas->page()) {
        return;
    }
    m_model.deleteObjects(canvas->selection());
    // The pages are rebuilt from the model after the objects are gone.
    rebuildPages();
    updateTitle();
}

void DesignerDialog::undo() {
    // On the script tab the editor's own history is used, not the model's.
    if (m_tabs->currentWidget() == m_scriptTab) {
        m_editor->undo();
    } else if (m_model.canUndo()) {
        // The selection's name is taken before undo, as m_shown belongs to the document undo
        // replaces.
        const std::u16string selected = m_shown != nullptr ? m_shown->name() : std::u16string();
        m_model.undo();
        afterDocumentReplaced(selected);
    }
}

void DesignerDialog::redo() {
    if (m_tabs->currentWidget() == m_scriptTab) {
        m_editor->redo();
    } else if (m_model.canRedo()) {
        // Taken before redo for the same reason as in undo.
        const std::u16string selected = m_shown != nullptr ? m_shown->name() : std::u16string();
        m_model.redo();
        afterDocumentReplaced(selected);
    }
}

// Views moved into another band: the pages are drawn anew (the old ones go once the events that
// reach them are over) and the moved views selected again by name.
void DesignerDialog::selectAfterRebuild(const std::vector<std::u16string>& names) {
    rebuildPages();
    if (DesignCanvas* canvas = currentCanvas()) {
        std::vector<engine::ReportObject*> found;
        for (const std::u16string& name : names) {
            // Names are looked up on the current page only; a name no longer found is dropped.
            if (engine::ReportObject* object = canvas->page().findObject(name)) {
                found.push_back(object);
            }
        }
        canvas->selectAll(std::move(found));
    }
    updateTitle();
}

// The pages are drawn anew and the selection found again by its name, taken before the old
// document went.
void DesignerDialog::afterDocumentReplaced(const std::u16string& selected) {
    rebuildPages();
    if (!selected.empty()) {
        // selectObject searches every page and switches to the tab holding the object.
        selectObject(selected);
    }
    updateTitle();
}

void DesignerDialog::editMemoText(engine::ReportObject& memo) {
    MemoEditorDialog editor(qs(memo.attribute(u"Text")), memo.boolean(u"RTLReading"),
                            insertablesOf(m_model.report(), m_dataSetNames), this);
    if (editor.exec() != QDialog::Accepted) {
        return;
    }
    // Both property changes go between beginGesture and endGesture; RTLReading is written only
    // when it differs.
    m_model.beginGesture();
    m_model.setProperty(memo, u"Text", editor.text().toStdU16String());
    if (editor.rightToLeft() != memo.boolean(u"RTLReading")) {
        m_model.setProperty(memo, u"RTLReading", editor.rightToLeft() ? u"True" : u"False");
    }
    m_model.endGesture();
    // The inspector is shown again for its current object, so it reads the new values.
    m_propertyBrowser->showObject(m_shown);
    propertyChanged();
}

bool DesignerDialog::settleUnsavedChanges() {
    // A half-typed value in the inspector is applied first, so it counts as a change.
    m_propertyBrowser->commitPendingEdit();
    if (!m_model.modified()) {
        return true;
    }
    const auto answer = QMessageBox::question(
        this, windowTitle(), tr("The report has unsaved changes. Save them?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) {
        // The answer follows save: a cancelled Save As or a failed write stops the caller.
        return save();
    }
    if (answer == QMessageBox::Discard) {
        // Discard returns the report to its saved state before the caller goes on, and the pages
        // follow it.
        m_model.revertToSaved();
        rebuildPages();
        updateTitle();
        return true;
    }
    // Cancel, or closing the box, stops the caller.
    return false;
}

void DesignerDialog::reject() {
    // Escape and the close button come here; the dialog closes only once changes are settled.
    if (settleUnsavedChanges()) {
        QDialog::reject();
    }
}

void DesignerDialog::loadScript() {
    // The flag keeps the editor's textChanged from storing the text back into the model while it
    // is loaded.
    m_loadingScript = true;
    const std::u16string language = m_model.report().scriptLanguage();
    {
        // Blocked so that showing the language does not call languageChosen and write it back.
        const QSignalBlocker blocker(m_language);
        m_language->setCurrentText(qs(language));
    }
    m_highlighter->setLanguage(languageOf(language));
    QString text = qs(m_model.report().scriptText());
    // The file's CR LF become the editor's LF, matching toFileLines on the way back.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Setting the same text again would wipe the editor's own undo history.
    if (text != m_editor->toPlainText()) {
        m_editor->setPlainText(text);
    }
    m_loadingScript = false;
}

void DesignerDialog::storeScript() {
    m_model.setScriptText(toFileLines(m_editor->toPlainText()));
}

void DesignerDialog::languageChosen(int /*index*/) {
    // The language is stored under the combo's text, and highlighting follows at once.
    const std::u16string language = m_language->currentText().toStdU16String();
    m_model.setScriptLanguage(language);
    m_highlighter->setLanguage(languageOf(language));
    updateTitle();
}

QString DesignerDialog::checkScript() {
    // The inspector's pending value and the editor's text are stored first, so the compile sees
    // what is on screen.
    m_propertyBrowser->commitPendingEdit();
    storeScript();
    QString result;
    try {
        m_model.report().compileScript();
        result = tr("No errors.");
    } catch (const script::ScriptError& error) {
        result = showScriptError(error);
    } catch (const std::exception& error) {
        result = EngineMessages::translated(error.what());
    }
    m_checkResult->setText(result);
    // The result is both shown and returned.
    return result;
}

// "rep1.fr3, script line 6, column 3: message" as the panel says it; an error in a memo's
// expression or event is "Memo1: message". The script's line is marked.
QString DesignerDialog::showScriptError(const script::ScriptError& error) {
    const QString message = EngineMessages::translated(error.what());
    const int line = error.position().line;
    // No line, or the line of an object's element, shows the message as it is without moving the
    // editor.
    if (line <= 0 || isObjectPlace(error, m_model.report())) {
        m_checkResult->setText(message);
        return message;
    }
    m_editor->goToLine(line);
    m_editor->markErrorLine(line);
    const std::filesystem::path& file = m_model.report().fileName();
    const QString fileName =
        file.empty() ? tr("Untitled") : QString::fromStdU16String(file.filename().u16string());
    const QString text = EngineMessages::placed(fileName, EngineMessages::LineOf::Script, line,
                                                error.position().column, message);
    m_checkResult->setText(text);
    return text;
}

bool DesignerDialog::save() {
    m_propertyBrowser->commitPendingEdit();
    storeScript();
    // A report without a file name goes to Save As.
    if (m_model.report().fileName().empty()) {
        return saveAs();
    }
    // When the model asks for it and the file exists, any answer but Yes leaves the file untouched
    // and returns false.
    if (m_model.asksBeforeReplacing() && std::filesystem::exists(m_model.report().fileName())) {
        const QString name =
            QString::fromStdU16String(m_model.report().fileName().filename().u16string());
        const auto answer = QMessageBox::question(
            this, windowTitle(), tr("%1 could not be read. Replace it with this report?").arg(name),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            return false;
        }
    }
    try {
        // A failed write shows the message and returns false; the title keeps the modified mark.
        m_model.save();
    } catch (const std::exception& error) {
        showError(EngineMessages::translated(error.what()));
        return false;
    }
    updateTitle();
    return true;
}

bool DesignerDialog::saveAs() {
    const QString extension = qs(m_model.settings().templateExtension);
    const QString path =
        askSaveFileName(this, tr("Save Report As"), tr("Reports (*.%1)").arg(extension), extension,
                        tr("%1 already exists.\nDo you want to replace it?"));
    if (path.isEmpty()) {
        return false;
    }
    // Stored again, as Save As can be chosen directly without passing through save.
    storeScript();
    bool saved = true;
    try {
        m_model.saveAs(std::filesystem::path(path.toStdU16String()));
    } catch (const std::exception& error) {
        showError(EngineMessages::translated(error.what()));
        saved = false;
    }
    // The title is updated even after a failure.
    updateTitle();
    return saved;
}

void DesignerDialog::startOverDamagedFile() {
    // The model starts over, and the pages and title follow it.
    m_model.startOverDamagedFile();
    rebuildPages();
    updateTitle();
}

void DesignerDialog::addFileMenu(QToolBar* bar) {
    auto* menu = UiTranslation::newMenu(this);
    menu->addAction(findChild<QAction*>(QStringLiteral("New")));
    QAction* open = menu->addAction(tr("Open..."));
    open->setObjectName(QStringLiteral("Open"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] { openReport(); });
    // A path chosen from the recent files goes through openFile, the same way as Open.
    auto* recent = new RecentFilesMenu(m_model.recentFiles(), menu);
    connect(recent, &RecentFilesMenu::fileChosen, this, &DesignerDialog::openFile);
    menu->addMenu(recent);
    menu->addSeparator();
    menu->addActions({findChild<QAction*>(QStringLiteral("Save")),
                      findChild<QAction*>(QStringLiteral("SaveAs"))});
    menu->addSeparator();
    menu->addAction(findChild<QAction*>(QStringLiteral("Run")));
    auto* button = new QToolButton(bar);
    button->setText(tr("File"));
    button->setObjectName(QStringLiteral("FileMenu"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    // Inserted before the first action, so File sits leftmost though it is built last.
    bar->insertWidget(bar->actions().front(), button);
}

void DesignerDialog::openReport() {
    const std::filesystem::path& current = m_model.report().fileName();
    // The dialog starts in the current report's folder; an unsaved report leaves the start folder
    // to Qt.
    const QString folder =
        current.empty() ? QString() : QString::fromStdU16String(current.parent_path().u16string());
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open Report"), folder,
        tr("Reports (*.%1)").arg(qs(m_model.settings().templateExtension)));
    if (!path.isEmpty()) {
        openFile(path);
    }
}

// The file is read before the question about unsaved changes, so that a damaged one costs
// nothing; it is read again to open it, as the question may have saved over it.
bool DesignerDialog::openFile(const QString& path) {
    const std::filesystem::path file(path.toStdU16String());
    try {
        // The result is not kept: this read only checks the file, and a ReportError from it
        // carries the line and column in the file.
        engine::readFr3File(file);
        if (!settleUnsavedChanges()) {
            return false;
        }
        m_model.open(file);
    } catch (const engine::ReportError& error) {
        // The file by its name, as the panel's error box names rep1.fr3.
        showError(EngineMessages::placed(QString::fromStdU16String(file.filename().u16string()),
                                         EngineMessages::LineOf::File, error.line(), error.column(),
                                         EngineMessages::translated(error.what())));
        return false;
    } catch (const std::exception& error) {
        showError(EngineMessages::translated(error.what()));
        return false;
    }
    // Only a successful open rebuilds the pages.
    rebuildPages();
    updateTitle();
    return true;
}

void DesignerDialog::selectFromTree(const QStringList& names) {
    const std::vector<DesignCanvas*> all = canvases();
    for (std::size_t index = 0; index < all.size(); ++index) {
        engine::ReportObject& page = all[index]->page();
        std::vector<engine::ReportObject*> found;
        for (const QString& name : names) {
            const std::u16string wanted = name.toStdU16String();
            // A name equal to the page's own selects the page; other names are searched for inside
            // it.
            engine::ReportObject* object = page.name() == wanted ? &page : page.findObject(wanted);
            if (object != nullptr) {
                found.push_back(object);
            }
        }
        // The first page with any match is shown and selected; names found only on later pages are
        // ignored.
        if (!found.empty()) {
            m_tabs->setCurrentIndex(static_cast<int>(index));
            all[index]->selectAll(std::move(found));
            return;
        }
    }
}

void DesignerDialog::newReport() {
    // Nothing happens when unsaved changes are not settled.
    if (!settleUnsavedChanges()) {
        return;
    }
    m_model.newReport();
    rebuildPages();
    updateTitle();
}

void DesignerDialog::run() {
    // The pending inspector edit and the script are stored first, as in checkScript.
    m_propertyBrowser->commitPendingEdit();
    storeScript();
    try {
        // The model calls the callback with a report to show and the dialog's controls; exceptions
        // from it are caught below.
        m_model.runOnCopy([this](engine::Report& copy) { showReport(copy, m_controls, this); });
    } catch (const script::ScriptError& error) {
        const QString text = showScriptError(error);
        // Only a script line is worth switching to the script tab, where that line is marked.
        if (error.position().line > 0 && !isObjectPlace(error, m_model.report())) {
            m_tabs->setCurrentWidget(m_scriptTab);
        }
        showError(text);
    } catch (const std::exception& error) {
        showError(EngineMessages::translated(error.what()));
    }
}

void DesignerDialog::updateTitle() {
    const std::filesystem::path& file = m_model.report().fileName();
    QString title = tr("Report Designer");
    title +=
        QStringLiteral(" - ") +
        (file.empty() ? tr("Untitled") : QString::fromStdU16String(file.filename().u16string()));
    // " *" marks unsaved changes.
    setWindowTitle(m_model.modified() ? title + QStringLiteral(" *") : title);
    updateWarnings();
    // A renamed object is marked again under its new name.
    m_reportTree->showPages(m_model.reportPages());
    m_reportTree->showSelection(shownSelection());
}

void DesignerDialog::updateWarnings() {
    // Warnings are taken once; the list is cleared and refilled, and hidden when empty.
    const auto warnings = m_model.report().warnings();
    m_warnings->clear();
    for (const auto& warning : warnings) {
        // Object name and message are isolated so a right-to-left sentence keeps each of them
        // whole.
        m_warnings->addItem(UiTranslation::sentence(
            tr("Not laid out yet: %1: %2")
                .arg(UiTranslation::isolated(qs(warning.object)),
                     UiTranslation::isolated(EngineMessages::translated(warning.message)))));
    }
    m_warnings->setVisible(!warnings.empty());
}

void DesignerDialog::showError(const QString& text) {
    // A modal error box titled like the window.
    QMessageBox::critical(this, windowTitle(), text);
}

}  // namespace tarn::ui
