// The preview window: the prepared pages at the report's zoom, with the buttons the report
// lists: page navigation, zoom, find, print, page setup and export to PDF.
#pragma once

#include <QDialog>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/report/PreparedPage.h"
#include "engine/ui/PreviewButtons.h"

class QAction;
class QPageLayout;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace tarn::ui {

class PageView;

struct PreviewOptions {
    double zoom = 1;
    PreviewButtons buttons = PreviewButtons::parse(
        u"[pbPrint,pbExport,pbZoom,pbFind,"
        u"pbPageSetup,pbNavigator]");
    std::u16string printerName;  // empty or the default printer's name: the system default
};

class PreviewDialog final : public QDialog {
    Q_OBJECT

public:
    PreviewDialog(std::vector<engine::PreparedPage> pages, PreviewOptions options,
                  QWidget* parent = nullptr);
    ~PreviewDialog() override;

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    int currentPage() const noexcept { return m_current; }  // 0-based
    double zoom() const;
    void goToPage(int index);
    void setZoom(double zoom);
    // The next text item after the last match that contains the text (case-insensitive),
    // across pages; false when there is none.
    bool findNext(const QString& text);
    // ReportError when the file cannot be written.
    void exportPdf(const std::filesystem::path& path) const;
    // The toolbar action of a button; null when the report does not list it.
    QAction* action(PreviewButton button) const;
    // What Page Setup chose: from then on every page is printed on this paper, within its
    // margins, shrunk when it does not fit. Until then each page prints on its own paper size.
    void setPageSetup(const QPageLayout& layout);
    // Prints the printer's page range (all pages unless it names one) to the printer; false when
    // the printer cannot be started.
    bool printPages(QPrinter& target);

private:
    void buildToolBar(const PreviewButtons& buttons);
    void addNavigator(QToolBar* bar);
    void addZoom(QToolBar* bar);
    void addFind(QToolBar* bar);
    QAction* addButton(QToolBar* bar, PreviewButton button, const QString& text,
                       const QString& name);
    void askAndExportPdf();
    void addOtherExports(QToolBar* bar);
    void askAndExport(const QString& caption, const QString& filter, const QString& extension);
    void print();
    void pageSetup();
    QPrinter& printer();
    void showCurrentPage();

    std::vector<engine::PreparedPage> m_pages;
    PreviewOptions m_options;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPageLayout> m_pageSetup;  // null until Page Setup was accepted
    PageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QSpinBox* m_pageNumber = nullptr;
    QLabel* m_pageTotal = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QLineEdit* m_findText = nullptr;
    std::vector<std::pair<PreviewButton, QAction*>> m_actions;
    int m_current = 0;
    int m_findPage = 0;
    int m_findItem = -1;
};

}  // namespace tarn::ui
