// The designer's Report and Page menus, pictures inserted from a file and a memo's text edited on
// the page: the report's options and variables, and its pages added, deleted and moved.
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/report/ViewStyle.h"
#include "engine/ui/DesignerDialog.h"
#include "engine/ui/InPlaceMemoEditor.h"
#include "engine/ui/PictureFile.h"
#include "engine/ui/PropertyBrowser.h"
#include "engine/ui/ReportPages.h"
#include "engine/ui/UiTranslation.h"
#include "engine/ui/VariablesEditor.h"

namespace tarn::ui {
namespace {

// The button opens its menu as soon as it is pressed (InstantPopup), since it has no action of its
// own; the object name lets the button be found by name.
QToolButton* menuButton(QToolBar* bar, QMenu* menu, const QString& text, const char* name) {
    auto* button = new QToolButton(bar);
    button->setText(text);
    button->setObjectName(QLatin1String(name));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(button);
    return button;
}

}  // namespace

// Builds two drop-down buttons on the bar: Report, with the report's options and its variables,
// and Page, with pages added, deleted and moved.
void DesignerDialog::addReportMenus(QToolBar* bar) {
    auto* report = UiTranslation::newMenu(this);
    QAction* options = report->addAction(tr("Report Options"));
    options->setObjectName(QStringLiteral("ReportOptions"));
    connect(options, &QAction::triggered, this, [this] {
        // Selecting the document's root puts the report's own properties in the property browser;
        // without an open page tab the action does nothing.
        if (DesignCanvas* canvas = currentCanvas()) {
            canvas->select(&m_model.report().document().root());
        }
    });
    QAction* variables = report->addAction(tr("Variables..."));
    variables->setObjectName(QStringLiteral("ReportVariables"));
    connect(variables, &QAction::triggered, this, [this] {
        // An edit still open in the property list reaches the model before the editor reads it;
        // once the modal editor closes, the shown object is displayed again, since its variables
        // may have changed.
        m_propertyBrowser->commitPendingEdit();
        VariablesEditor editor(m_model, this);
        connect(&editor, &VariablesEditor::changed, this, [this] { updateTitle(); });
        editor.exec();
        showProperties(m_shown);
    });
    menuButton(bar, report, tr("Report"), "ReportMenu");

    auto* pages = UiTranslation::newMenu(this);
    const auto item = [&](const QString& text, const char* name, auto slot) {
        QAction* added = pages->addAction(text);
        added->setObjectName(QLatin1String(name));
        connect(added, &QAction::triggered, this, slot);
    };
    item(tr("New Page"), "NewPage", [this] {
        DesignCanvas* canvas = currentCanvas();
        const engine::ReportObject& page =
            addReportPage(m_model, canvas != nullptr ? &canvas->page() : nullptr);
        // The tabs are rebuilt first so that a canvas for the new page exists when showPageTab
        // looks for it.
        rebuildPages();
        showPageTab(page);
        updateTitle();
    });
    item(tr("Delete Page"), "DeletePage", [this] { deleteCurrentPage(); });
    item(tr("Move Page Earlier"), "MovePageEarlier", [this] { moveCurrentPage(-1); });
    item(tr("Move Page Later"), "MovePageLater", [this] { moveCurrentPage(1); });
    menuButton(bar, pages, tr("Page"), "PageMenu");
}

void DesignerDialog::deleteCurrentPage() {
    DesignCanvas* canvas = currentCanvas();
    if (canvas == nullptr) {
        return;
    }
    // A report always keeps at least one page: with fewer than two the user is told so and nothing
    // is deleted.
    if (m_model.reportPages().size() < 2) {
        QMessageBox::information(this, windowTitle(), tr("The last page cannot be deleted."));
        return;
    }
    const QString name = QString::fromStdU16String(canvas->page().name());
    // No is the default button, so pressing Enter keeps the page.
    const auto answer = QMessageBox::question(
        this, windowTitle(),
        tr("Delete the page %1 with everything on it?").arg(UiTranslation::isolated(name)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        return;
    }
    deleteReportPage(m_model, canvas->page());
    rebuildPages();
    updateTitle();
}

void DesignerDialog::moveCurrentPage(int step) {
    DesignCanvas* canvas = currentCanvas();
    if (canvas == nullptr) {
        return;
    }
    engine::ReportObject& page = canvas->page();
    // A step of -1 moves the page one place earlier and +1 one place later; only when
    // moveReportPage reports a move are the tabs rebuilt and the same page shown again.
    if (moveReportPage(m_model, page, step)) {
        rebuildPages();
        showPageTab(page);
        updateTitle();
    }
}

void DesignerDialog::showPageTab(const engine::ReportObject& page) {
    // A canvas's index in canvases() is taken as its tab index; the page is matched by address,
    // and when no canvas shows it the current tab stays.
    const std::vector<DesignCanvas*> all = canvases();
    for (std::size_t index = 0; index < all.size(); ++index) {
        if (&all[index]->page() == &page) {
            m_tabs->setCurrentIndex(static_cast<int>(index));
        }
    }
}

// The picture goes where the selected band is, else at the top of the page's printable area.
void DesignerDialog::askPictureToInsert() {
    DesignCanvas* canvas = currentCanvas();
    if (canvas == nullptr) {
        return;
    }
    const std::optional<std::string> bytes = PictureFile::ask(this);
    if (!bytes) {
        return;
    }
    engine::ReportObject* band = canvas->selected();
    // Walks up from the selection to its enclosing band: a memo selected inside a MasterData band
    // puts the picture at that band's top-left corner.
    while (band != nullptr && band->kind() != engine::ObjectKind::Band) {
        band = band->parent();
    }
    const engine::ReportObject& page = canvas->page();
    const engine::PixelRect place = DesignerModel::paperRect(band != nullptr ? *band : page);
    const double x =
        band != nullptr ? place.left : page.number(u"LeftMargin") * engine::kPixelsPerMm;
    const double y = band != nullptr ? place.top : page.number(u"TopMargin") * engine::kPixelsPerMm;
    try {
        canvas->select(&m_model.addPicture(canvas->page(), *bytes, x, y));
    } catch (const std::invalid_argument&) {
        showError(tr("The file is no PNG, JPEG or BMP picture."));
        return;
    }
    propertyChanged();
}

void DesignerDialog::editTextInPlace(engine::ReportObject& memo) {
    DesignCanvas* canvas = currentCanvas();
    if (canvas == nullptr) {
        return;
    }
    m_propertyBrowser->commitPendingEdit();
    const engine::FontSpec face = engine::fontOf(memo, {nullptr, &canvas->page()});
    QFont font(QString::fromStdU16String(face.family));
    // The memo's font is scaled by the canvas zoom and kept at 8 pixels or more: a 13-pixel font
    // at scale 0.5 gives lround(6.5) = 7, raised to 8.
    font.setPixelSize(
        std::max(8, static_cast<int>(std::lround(face.pixelHeight * canvas->scale()))));
    font.setBold(face.bold);
    font.setItalic(face.italic);
    auto* editor = new InPlaceMemoEditor(m_model, memo, canvas->placeOf(memo), font, canvas);
    // The editor is a child of the canvas; when it finishes with a change the property list is
    // refreshed, and focus goes back to the canvas either way.
    connect(editor, &InPlaceMemoEditor::finished, this, [this, canvas](bool changed) {
        if (changed) {
            m_propertyBrowser->showObject(m_shown);
            propertyChanged();
        }
        canvas->setFocus();
    });
    editor->show();
    editor->setFocus();
}

}  // namespace tarn::ui
