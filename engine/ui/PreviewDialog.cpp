// The preview window's toolbar, navigation, zoom, find, printing and the exports.
#include "engine/ui/PreviewDialog.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "engine/export/ReportExport.h"
#include "engine/render/PageRenderer.h"
#include "engine/render/PdfExport.h"
#include "engine/ui/EngineMessages.h"
#include "engine/ui/LocaleNumber.h"
#include "engine/ui/PageView.h"
#include "engine/ui/PrintPlacement.h"
#include "engine/ui/SaveFileName.h"
#include "engine/ui/UiTranslation.h"

namespace tarn::ui {
namespace {

// Each zoom click multiplies or divides by this. From 1, Zoom In gives 1.25 and then 1.5625, shown
// as 156%. setZoom keeps every result within kMinZoom..kMaxZoom.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8;

// A prepared page's items are variants, and this returns null when the item at the index is not
// text. The index must lie within page.items.
const engine::PreparedText* textItem(const engine::PreparedPage& page, int index) {
    return std::get_if<engine::PreparedText>(&page.items[static_cast<std::size_t>(index)]);
}

// Builds a printer layout for the page's own paper. It uses the page's size in millimetres, is
// landscape only when the page is wider than tall, and has zero margins.
QPageLayout layoutOf(const engine::PreparedPage& page) {
    const QPageSize size(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter);
    const auto orientation =
        page.widthMm > page.heightMm ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(), QPageLayout::Millimeter);
}

}  // namespace

PreviewDialog::PreviewDialog(std::vector<engine::PreparedPage> pages, PreviewOptions options,
                             QWidget* parent)
    : QDialog(parent), m_pages(std::move(pages)), m_options(std::move(options)) {
    setObjectName(QStringLiteral("PreviewDialog"));
    setLayoutDirection(UiTranslation::layoutDirection());
    setWindowTitle(tr("Preview"));
    setModal(true);
    // The view is created without a parent, and setWidget then reparents it into the scroll area.
    m_view = new PageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setWidget(m_view);
    // With resizing off, the view keeps the paper's zoomed size, so the scroll bars appear when
    // the paper is larger than the window.
    m_scroll->setWidgetResizable(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // buildToolBar adds the bar to this layout before the scroll area is added, so the toolbar
    // sits on top.
    buildToolBar(m_options.buttons);
    layout->addWidget(m_scroll, 1);
    // A zoom of zero or less in the options falls back to 1. showCurrentPage then passes the zoom
    // through setZoom, which clamps it and fills the zoom label.
    m_view->setZoom(m_options.zoom > 0 ? m_options.zoom : 1);
    showCurrentPage();
    setWindowState(Qt::WindowMaximized);
}

PreviewDialog::~PreviewDialog() = default;

// Records which report button an action belongs to, so action() can find it. Only the first action
// of a group goes through here: Zoom Out for zoom and First for the navigator.
QAction* PreviewDialog::addButton(QToolBar* bar, PreviewButton button, const QString& text,
                                  const QString& name) {
    QAction* added = bar->addAction(text);
    added->setObjectName(name);
    m_actions.emplace_back(button, added);
    return added;
}

void PreviewDialog::buildToolBar(const PreviewButtons& buttons) {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout()->addWidget(bar);
    if (buttons.has(PreviewButton::Print)) {
        connect(addButton(bar, PreviewButton::Print, tr("Print..."), QStringLiteral("Print")),
                &QAction::triggered, this, &PreviewDialog::print);
    }
    if (buttons.has(PreviewButton::PageSetup)) {
        connect(addButton(bar, PreviewButton::PageSetup, tr("Page Setup..."),
                          QStringLiteral("PageSetup")),
                &QAction::triggered, this, &PreviewDialog::pageSetup);
    }
    // The Export button brings both the PDF action and the menu of other formats. action(Export)
    // returns the PDF action, because it is recorded first.
    if (buttons.has(PreviewButton::Export)) {
        connect(
            addButton(bar, PreviewButton::Export, tr("Export PDF..."), QStringLiteral("ExportPdf")),
            &QAction::triggered, this, &PreviewDialog::askAndExportPdf);
        addOtherExports(bar);
    }
    bar->addSeparator();
    if (buttons.has(PreviewButton::Zoom)) {
        addZoom(bar);
    }
    if (buttons.has(PreviewButton::Find)) {
        addFind(bar);
    }
    if (buttons.has(PreviewButton::Navigator)) {
        addNavigator(bar);
    }
    // Close is present unless the list names pbNoClose. It accepts the dialog.
    if (buttons.has(PreviewButton::Close)) {
        bar->addSeparator();
        connect(addButton(bar, PreviewButton::Close, tr("Close"), QStringLiteral("Close")),
                &QAction::triggered, this, &QDialog::accept);
    }
}

void PreviewDialog::addZoom(QToolBar* bar) {
    connect(addButton(bar, PreviewButton::Zoom, tr("Zoom Out"), QStringLiteral("ZoomOut")),
            &QAction::triggered, this, [this] { setZoom(zoom() / kZoomStep); });
    m_zoomLabel = new QLabel(bar);
    m_zoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    m_zoomLabel->setMinimumWidth(48);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_zoomLabel);
    connect(bar->addAction(tr("Zoom In")), &QAction::triggered, this,
            [this] { setZoom(zoom() * kZoomStep); });
    connect(bar->addAction(tr("Page Width")), &QAction::triggered, this, [this] {
        // Dividing the view's width by the zoom gives the paper's width at zoom 1. For example,
        // 1000 px at zoom 2 gives 500, so an 804 px viewport (less the 4 spare) gives zoom 1.6.
        const double paper = m_view->sizeHint().width() / zoom();
        setZoom((m_scroll->viewport()->width() - 4) / paper);
    });
    bar->addSeparator();
}

void PreviewDialog::addFind(QToolBar* bar) {
    m_findText = new QLineEdit(bar);
    m_findText->setObjectName(QStringLiteral("FindText"));
    m_findText->setPlaceholderText(tr("Find text"));
    m_findText->setMaximumWidth(180);
    bar->addWidget(m_findText);
    QAction* find = addButton(bar, PreviewButton::Find, tr("Find Next"), QStringLiteral("Find"));
    // Tints the field red when nothing matches and clears the tint on a match. Return in the field
    // and the Find Next action run this same search.
    const auto run = [this] {
        if (!findNext(m_findText->text())) {
            m_findText->setStyleSheet(QStringLiteral("background: #fdd"));
        } else {
            m_findText->setStyleSheet(QString());
        }
    };
    connect(find, &QAction::triggered, this, run);
    connect(m_findText, &QLineEdit::returnPressed, this, run);
    bar->addSeparator();
}

void PreviewDialog::addNavigator(QToolBar* bar) {
    connect(addButton(bar, PreviewButton::Navigator, tr("First"), QStringLiteral("FirstPage")),
            &QAction::triggered, this, [this] { goToPage(0); });
    // Previous on the first page, and Next on the last, ask for an index that goToPage clamps back
    // to the current page, where it does nothing.
    connect(bar->addAction(tr("Previous")), &QAction::triggered, this,
            [this] { goToPage(m_current - 1); });
    m_pageNumber = new QSpinBox(bar);
    m_pageNumber->setObjectName(QStringLiteral("PageNumber"));
    // The maximum is at least 1, so an empty preview still has a valid range.
    m_pageNumber->setRange(1, std::max(1, pageCount()));
    bar->addWidget(m_pageNumber);
    m_pageTotal = new QLabel(tr(" / %1 ").arg(localeNumberText(pageCount())), bar);
    bar->addWidget(m_pageTotal);
    // The spin box counts from 1 and pages from 0. showCurrentPage blocks this signal while it
    // sets the value, so navigating does not come back here.
    connect(m_pageNumber, &QSpinBox::valueChanged, this, [this](int page) { goToPage(page - 1); });
    connect(bar->addAction(tr("Next")), &QAction::triggered, this,
            [this] { goToPage(m_current + 1); });
    connect(bar->addAction(tr("Last")), &QAction::triggered, this,
            [this] { goToPage(pageCount() - 1); });
}

// Linear search of the recorded actions; the first match wins.
QAction* PreviewDialog::action(PreviewButton button) const {
    for (const auto& [kind, added] : m_actions) {
        if (kind == button) {
            return added;
        }
    }
    return nullptr;
}

double PreviewDialog::zoom() const {
    return m_view->zoom();
}

void PreviewDialog::setZoom(double zoom) {
    // Every zoom change passes through here, so the limits hold for the buttons, Page Width and
    // the start alike. The label rounds to a whole percent, so 0.8 shows as 80.
    m_view->setZoom(std::clamp(zoom, kMinZoom, kMaxZoom));
    if (m_zoomLabel != nullptr) {
        m_zoomLabel->setText(localeNumberText(qRound(m_view->zoom() * 100)) + QLocale().percent());
    }
}

void PreviewDialog::goToPage(int index) {
    // With no pages nothing is shown. Out-of-range indexes are clamped, so -1 becomes 0 and
    // pageCount() becomes the last page.
    if (m_pages.empty()) {
        return;
    }
    index = std::clamp(index, 0, pageCount() - 1);
    // Staying on the shown page does nothing, which keeps the scroll position instead of jumping
    // to the top. The width check still re-shows the page while the view reports no width.
    if (index == m_current && m_view->sizeHint().width() > 0) {
        return;
    }
    m_current = index;
    showCurrentPage();
}

void PreviewDialog::showCurrentPage() {
    // Shows m_pages[m_current], or nothing when there are no pages. It then reapplies the zoom,
    // syncs the spin box without emitting and scrolls to the top.
    m_view->setPage(m_pages.empty() ? nullptr : &m_pages[static_cast<std::size_t>(m_current)]);
    setZoom(m_view->zoom());
    if (m_pageNumber != nullptr) {
        const QSignalBlocker blocker(m_pageNumber);
        m_pageNumber->setValue(m_current + 1);
    }
    m_scroll->verticalScrollBar()->setValue(0);
}

bool PreviewDialog::findNext(const QString& text) {
    if (text.isEmpty() || m_pages.empty()) {
        return false;
    }
    // The needle and every text are case-folded, so matching ignores case. A match is any
    // substring.
    const std::u16string needle = text.toCaseFolded().toStdU16String();
    const int pages = pageCount();
    // One full round over every item, starting after the last match.
    int page = m_findPage;
    // m_findItem starts at -1, so the first search begins at page 0, item 0.
    int item = m_findItem + 1;
    // Running pages + 1 rounds visits the starting page twice: first from after the last match,
    // and last from item 0. For example, with 3 pages and a match on page 1, item 4, the order is
    // page 1 from item 5, page 2, page 0, then page 1 from item 0. That last round finds the same
    // match again when it is the only one.
    for (int visited = 0; visited <= pages; ++visited, ++page, item = 0) {
        page %= pages;
        const auto& items = m_pages[static_cast<std::size_t>(page)].items;
        for (; item < static_cast<int>(items.size()); ++item) {
            const engine::PreparedText* found =
                textItem(m_pages[static_cast<std::size_t>(page)], item);
            if (found == nullptr || QString::fromStdU16String(found->text)
                                            .toCaseFolded()
                                            .toStdU16String()
                                            .find(needle) == std::u16string::npos) {
                continue;
            }
            // The match is remembered so the next search starts after it.
            m_findPage = page;
            m_findItem = item;
            goToPage(page);
            m_view->setHighlight(found->rect);
            const double s = m_view->scale();
            // The text's rectangle is in report pixels. Scaling it by the view's scale and adding
            // kPaperMargin, the grey drawn around the paper, gives view coordinates, with 40 and
            // 80 pixels of room around them.
            m_scroll->ensureVisible(static_cast<int>(found->rect.left * s) + kPaperMargin,
                                    static_cast<int>(found->rect.top * s) + kPaperMargin, 40, 80);
            return true;
        }
    }
    return false;
}

void PreviewDialog::exportPdf(const std::filesystem::path& path) const {
    // Writes all pages. A failure is thrown to the caller, and askAndExportPdf turns it into a
    // message box.
    render::exportPdf(m_pages, path);
}

// Spreadsheets, web pages and images beside PDF, in one menu under the PDF button's neighbour.
void PreviewDialog::addOtherExports(QToolBar* bar) {
    // The menu is owned by the dialog. Each format is captured by value in its lambda, because the
    // local array ends with this call.
    auto* menu = new QMenu(this);
    struct Format {
        QString text;
        QString name;
        QString caption;
        QString filter;
        QString extension;
    };
    const Format formats[] = {
        {tr("CSV (spreadsheet)..."), QStringLiteral("ExportCsv"), tr("Export to CSV"),
         tr("CSV files (*.csv)"), QStringLiteral("csv")},
        {tr("Excel (XLSX)..."), QStringLiteral("ExportXlsx"), tr("Export to Excel"),
         tr("Excel workbooks (*.xlsx)"), QStringLiteral("xlsx")},
        {tr("HTML (web page)..."), QStringLiteral("ExportHtml"), tr("Export to HTML"),
         tr("HTML files (*.html)"), QStringLiteral("html")},
        {tr("PNG (an image a page)..."), QStringLiteral("ExportPng"), tr("Export to PNG"),
         tr("PNG images (*.png)"), QStringLiteral("png")},
    };
    for (const Format& format : formats) {
        QAction* action = menu->addAction(format.text);
        action->setObjectName(format.name);
        connect(action, &QAction::triggered, this,
                [this, format] { askAndExport(format.caption, format.filter, format.extension); });
    }
    auto* button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("ExportOther"));
    button->setText(tr("Export"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    // The tool button's widget action is also recorded under Export, after the PDF action.
    m_actions.emplace_back(PreviewButton::Export, bar->addWidget(button));
}

void PreviewDialog::askAndExport(const QString& caption, const QString& filter,
                                 const QString& extension) {
    // An empty path means the save dialog was cancelled. The extension only goes to the dialog;
    // exportPages receives just the path.
    const QString path = askSaveFileName(this, caption, filter, extension,
                                         tr("%1 already exists.\nDo you want to replace it?"));
    if (path.isEmpty()) {
        return;
    }
    try {
        report_export::exportPages(m_pages, std::filesystem::path(path.toStdU16String()));
    } catch (const std::exception& error) {
        // Export errors are shown with their own UTF-8 text, without the translation that PDF
        // errors get.
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(error.what()));
    }
}

void PreviewDialog::askAndExportPdf() {
    const QString path =
        askSaveFileName(this, tr("Export to PDF"), tr("PDF files (*.pdf)"), QStringLiteral("pdf"),
                        tr("%1 already exists.\nDo you want to replace it?"));
    if (path.isEmpty()) {
        return;
    }
    try {
        exportPdf(std::filesystem::path(path.toStdU16String()));
    } catch (const std::exception& error) {
        // The exception's text passes through EngineMessages::translated before it is shown.
        QMessageBox::critical(this, windowTitle(), EngineMessages::translated(error.what()));
    }
}

QPrinter& PreviewDialog::printer() {
    // The printer is created on first use and kept, so what Page Setup or the print dialog set
    // carries over to later prints.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setFullPage(true);
        const QString name = QString::fromStdU16String(m_options.printerName);
        // The report's printer name is applied only when it is non-empty, is not
        // kDefaultPrinterName and is installed. Otherwise the system default stays.
        if (!name.isEmpty() && m_options.printerName != kDefaultPrinterName &&
            QPrinterInfo::availablePrinterNames().contains(name)) {
            m_printer->setPrinterName(name);
        }
        if (!m_pages.empty()) {
            // The first page's paper is the initial layout.
            m_printer->setPageLayout(layoutOf(m_pages.front()));
        }
    }
    return *m_printer;
}

void PreviewDialog::pageSetup() {
    // The dialog edits the printer's layout directly. Only on acceptance is the layout copied into
    // m_pageSetup, which makes printPages fit every page on that paper.
    QPageSetupDialog dialog(&printer(), this);
    if (dialog.exec() == QDialog::Accepted) {
        setPageSetup(printer().pageLayout());
    }
}

void PreviewDialog::setPageSetup(const QPageLayout& layout) {
    m_pageSetup = std::make_unique<QPageLayout>(layout);
    printer().setPageLayout(layout);
}

void PreviewDialog::print() {
    QPrinter& target = printer();
    QPrintDialog dialog(&target, this);
    // The print dialog offers pages 1..pageCount(), with a maximum of at least 1. An empty preview
    // prints nothing even after acceptance.
    dialog.setMinMax(1, std::max(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted || m_pages.empty()) {
        return;
    }
    if (!printPages(target)) {
        QMessageBox::critical(this, windowTitle(), tr("The printer could not be started."));
    }
}

bool PreviewDialog::printPages(QPrinter& target) {
    // Without a page range every page is printed. A range is cut to 1..pageCount(), so 0 to 99 on
    // 5 pages prints pages 1 to 5.
    int first = 1;
    int last = pageCount();
    if (target.printRange() == QPrinter::PageRange) {
        first = std::max(1, target.fromPage());
        last = std::min(last, target.toPage());
    }
    if (m_pageSetup) {
        // With a chosen paper, the layout is set once, before the painter begins. Full-page mode
        // puts the painter's origin at the sheet's corner, so the paint rect's offsets are
        // measured from there.
        target.setFullPage(true);
        target.setPageLayout(*m_pageSetup);
    }
    QPainter painter;
    // Printer dots per millimetre, used for the placement's millimetre offsets. For example, 1200
    // dpi gives 1200 / 25.4 ≈ 47.2.
    const double dotsPerMm = target.resolution() / 25.4;
    for (int page = first; page <= last; ++page) {
        const auto& prepared = m_pages[static_cast<std::size_t>(page - 1)];
        if (!m_pageSetup) {
            // Each page's own paper is set before begin or newPage, which start the sheet with it.
            target.setPageLayout(layoutOf(prepared));
        }
        // The first page opens the job with begin, and later pages ask for a new sheet. If either
        // fails, printing stops and the method returns false.
        if (page == first ? !painter.begin(&target) : !target.newPage()) {
            return false;
        }
        // save and restore keep each page's translation from adding up across pages.
        painter.save();
        // Report pixels are 96 to the inch, so at 1200 dpi each pixel is 12.5 dots.
        double scale = target.resolution() / 96.0;
        if (m_pageSetup) {
            const QRectF area = m_pageSetup->paintRect(QPageLayout::Millimeter);
            // A page larger than the printable area is shrunk to fit and never enlarged. For
            // example, a 210 × 297 mm page in a 190 × 277 mm area gets min(190/210, 277/297) ≈
            // 0.905.
            const PrintPlacement place =
                placeOnPaper(prepared.widthMm, prepared.heightMm,
                             {area.left(), area.top(), area.width(), area.height()});
            painter.translate(place.leftMm * dotsPerMm, place.topMm * dotsPerMm);
            scale *= place.scale;
        }
        render::drawPreparedPage(painter, prepared, scale);
        painter.restore();
    }
    painter.end();
    return true;
}

}  // namespace tarn::ui
