// The preview window on the offscreen platform: the report's zoom and buttons, navigation,
// find, and a PDF export that holds the report's pages and text.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/RunLimit.h"
#include "engine/ui/PersianWindows.h"
#include "engine/ui/PreviewDialog.h"
#include "engine/ui/ReportUi.h"
#include "engine/ui/UiTranslation.h"
#include "fakes/QtEnvironment.h"
#include "fakes/TempFolder.h"
#include "report/LedgerGenerator.h"
#include "report/ReportModule.h"
#include "tests/engine/render/ReadablePdfText.h"
#include "tests/engine/ui/PdfText.h"

namespace tarn::ui {
namespace {

namespace fs = std::filesystem;

// One QApplication for the whole test program (the designer tests share it).
[[maybe_unused]] const auto* const kQtEnvironment = fakes::addQtEnvironment<QApplication>();

// TARN_SAMPLES_DIR is defined by the build, and every sample is opened by name relative to it.
const fs::path kSamples = TARN_SAMPLES_DIR;

// Each test gets its own temporary folder and a fresh report module. preview() fills that module
// and builds a dialog from it.
class PreviewDialogTest : public ::testing::Test {
protected:
    // Loads the sample into the fixture's report, prepares it and builds the dialog from the
    // prepared pages. The options come from the report itself, so zoom and buttons are those the
    // sample sets.
    std::unique_ptr<PreviewDialog> preview(const fs::path& sample) {
        m_module.report.loadFromFile(sample);
        m_module.report.prepareReport(true);
        return std::make_unique<PreviewDialog>(m_module.report.preparedPages(),
                                               previewOptionsOf(m_module.report));
    }

    fakes::TempFolder m_folder;
    // Initialised from m_folder, which works only because members are built in declaration order
    // and m_folder is declared first.
    fs::path m_dir = m_folder.path();
    report::ReportModule m_module;
};

// A field of pdfinfo's report on a PDF ("Pages:", "Page size:"), without the label.
QString pdfInfo(const fs::path& pdf, const QString& label) {
    // Takes the first line that starts with the label. A field that is absent gives an empty
    // string, which then fails the caller's comparison.
    const QString report =
        popplerOutput(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    for (const QString& line : report.split(u'\n')) {
        if (line.startsWith(label)) {
            return line.mid(label.size()).trimmed();
        }
    }
    return {};
}

// The page size of a PDF's first page in points, as pdfinfo reports it ("595 x 842").
QString pdfPageSize(const fs::path& pdf) {
    // Keeps the first three space-separated words, the two sizes and the x between them, and drops
    // whatever follows.
    return pdfInfo(pdf, QStringLiteral("Page size:")).section(QLatin1Char(' '), 0, 2);
}

TEST_F(PreviewDialogTest, ExportedPdfHoldsTheReportsPagesAndText) {
    // Both the page count and the text come from poppler's tools, so builds that cannot run them
    // skip the test.
    if (!pdfToTextRuns()) {
        GTEST_SKIP() << "this build does not read PDFs back (see pdfToTextRuns)";
    }
    struct Case {
        const char* sample;
        std::vector<std::vector<const char*>> pages;  // texts each page shows, in this order
    };
    const Case cases[] = {
        {"data_band.fr3",
         {{"Running totals", "Row 1", "1.5", "Row 2", "3", "Page 1 of 2"},
          {"Running totals", "Row 60", "90", "Page 2 of 2"}}},
        // pdftotext puts the colon between the Persian words and the figure after the figure.
        {"persian_rtl.fr3",
         {{"گزارش فروش فروشگاه نمونه", "جمع فروش", "1,234,567", "از راست به چپ"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        // Every case writes to the same path, so each export replaces the previous case's file.
        const fs::path pdf = m_dir / "preview.pdf";
        preview(kSamples / c.sample)->exportPdf(pdf);
        // The page count is checked twice: once by pdfinfo, and once by splitting pdftotext's
        // output at form feeds.
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages:")), QString::number(c.pages.size()));
        const QStringList pages = pdfPages(pdf);
        // ASSERT returns from the whole test, so a wrong page count also skips any later sample.
        ASSERT_EQ(static_cast<std::size_t>(pages.size()), c.pages.size());
        for (std::size_t page = 0; page < c.pages.size(); ++page) {
            const QString text = render::readablePdfText(pages[static_cast<qsizetype>(page)]);
            qsizetype from = 0;
            for (const char* expected : c.pages[page]) {
                // Each search starts at the previous match, so the texts must appear in the listed
                // order. Two expectations may still overlap at the same place.
                const qsizetype at = text.indexOf(QString::fromUtf8(expected), from);
                EXPECT_NE(at, -1) << "page " << page + 1 << " lacks " << expected << " after "
                                  << from << " characters:\n"
                                  << text.toStdString();
                // After a miss the start stays put, so one missing text does not push the search
                // past the texts after it.
                from = at == -1 ? from : at;
            }
        }
    }
}

TEST_F(PreviewDialogTest, PrintingFollowsPageSetup) {
    if (!pdfToTextRuns()) {
        GTEST_SKIP() << "this build does not read PDFs back (see pdfToTextRuns)";
    }
    auto dialog = preview(kSamples / "data_band.fr3");
    const auto printTo = [&](const fs::path& pdf) {
        // The printer writes a PDF file instead of printing, so pdfinfo can read the page size it
        // used.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        EXPECT_TRUE(dialog->printPages(printer));
    };
    printTo(m_dir / "own.pdf");
    // 595 x 842 points is A4: 210 mm is 210/25.4×72 ≈ 595 points, and 297 mm is ≈ 842 points.
    EXPECT_EQ(pdfPageSize(m_dir / "own.pdf"), QStringLiteral("595 x 842"));
    // Once set, this page layout replaces the report's own paper for printing.
    dialog->setPageSetup(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    printTo(m_dir / "setup.pdf");
    // A5 landscape is 210 × 148 mm, which gives 595 × 148/25.4×72 ≈ 420 points.
    EXPECT_EQ(pdfPageSize(m_dir / "setup.pdf"), QStringLiteral("595 x 420"));
    // The same pages, all of their text, only smaller.
    EXPECT_EQ(pdfInfo(m_dir / "own.pdf", QStringLiteral("Pages:")), QStringLiteral("2"));
    EXPECT_EQ(pdfInfo(m_dir / "setup.pdf", QStringLiteral("Pages:")), QStringLiteral("2"));
    EXPECT_TRUE(pdfPages(m_dir / "setup.pdf").front().contains(QStringLiteral("Row 1")));
}

TEST_F(PreviewDialogTest, ShowsTheReportsZoomButtonsAndFindsText) {
    auto dialog = preview(kSamples / "persian_rtl.fr3");
    // A zoom of 1, a maximised window and modality are the values this sample's preview opens
    // with.
    EXPECT_EQ(dialog->zoom(), 1);
    EXPECT_TRUE(dialog->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(dialog->isModal());
    for (PreviewButton button :
         {PreviewButton::Print, PreviewButton::Export, PreviewButton::Zoom, PreviewButton::Find,
          PreviewButton::PageSetup, PreviewButton::Navigator, PreviewButton::Close}) {
        EXPECT_NE(dialog->action(button), nullptr) << static_cast<int>(button);
    }
    ASSERT_EQ(dialog->pageCount(), 1);
    // On a one-page report, asking for page 7 leaves the zero-based current page at 0.
    dialog->goToPage(7);
    EXPECT_EQ(dialog->currentPage(), 0);
    dialog->setZoom(2);
    EXPECT_EQ(dialog->zoom(), 2);
    // findNext reports whether the text was found, so Persian text in the pages is searchable.
    EXPECT_TRUE(dialog->findNext(QStringLiteral("فروشگاه")));
    EXPECT_FALSE(dialog->findNext(QStringLiteral("no such text")));
}

// No sample is loaded here: the module's report is prepared as it stands, with only the button
// list and the zoom set.
TEST_F(PreviewDialogTest, ButtonsTheReportDoesNotListAreAbsent) {
    m_module.report.setPreviewButtons(u"[pbPrint,pbNavigator,pbNoClose]");
    m_module.report.setPreviewZoom(1.5);
    m_module.report.prepareReport(true);
    PreviewDialog dialog(m_module.report.preparedPages(), previewOptionsOf(m_module.report));
    // The zoom set on the report carries over into the dialog through previewOptionsOf.
    EXPECT_EQ(dialog.zoom(), 1.5);
    EXPECT_NE(dialog.action(PreviewButton::Print), nullptr);
    EXPECT_NE(dialog.action(PreviewButton::Navigator), nullptr);
    for (PreviewButton button : {PreviewButton::Export, PreviewButton::Zoom, PreviewButton::Find,
                                 PreviewButton::PageSetup, PreviewButton::Close}) {
        // A button the list leaves out has no action at all, rather than a hidden or disabled one;
        // pbNoClose removes Close in the same way.
        EXPECT_EQ(dialog.action(button), nullptr) << static_cast<int>(button);
    }
}

// Run by scripts/screenshots.sh with TARN_SCREENSHOT_DIR set (under a real display), saves the
// preview as preview.png.
TEST_F(PreviewDialogTest, DISABLED_Screenshot) {
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "TARN_SCREENSHOT_DIR is not set";
    }
    auto dialog = preview(kSamples / "persian_rtl.fr3");
    // The dialog opens maximised, so it is set to its normal state first; otherwise resize would
    // not give the 1100 × 800 picture.
    dialog->setWindowState(Qt::WindowNoState);
    dialog->resize(1100, 800);
    dialog->show();
    // Waiting lets the event loop lay out and paint the window before grab() copies it.
    QTest::qWait(500);
    EXPECT_TRUE(dialog->grab().save(dir + QStringLiteral("/preview.png")));
}

// Run by scripts/screenshots.sh with TARN_SCREENSHOT_DIR set, saves the preview in a Persian
// locale as preview-fa.png.
TEST_F(PreviewDialogTest, DISABLED_ScreenshotInPersian) {
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "TARN_SCREENSHOT_DIR is not set";
    }
    {
        // Declared before the dialog, so it is destroyed after it: the default locale comes back
        // only once the dialog has gone.
        const PersianWindows persian;
        auto dialog = preview(kSamples / "persian_rtl.fr3");
        dialog->setWindowState(Qt::WindowNoState);
        dialog->resize(1100, 800);
        dialog->show();
        QTest::qWait(500);
        EXPECT_TRUE(dialog->grab().save(dir + QStringLiteral("/preview-fa.png")));
    }
}

// A report that would never end counts its pages in the progress window, and Cancel stops it,
// also where no script runs: the layout asks at every row.
TEST_F(PreviewDialogTest, CancelStopsAPreparationThatWouldNotEnd) {
    // Reads a test report whole and raises its first RowCount="3" to 2147483648, which is 2^31,
    // one above the largest 32-bit signed int. If the text had no RowCount="3", find would return
    // npos and replace would throw.
    std::ifstream in(fs::path(TARN_ENGINE_TEST_DATA) / "bands" / "child_bands_cpp.fr3");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string_view rows = "RowCount=\"3\"";
    text.replace(text.find(rows), rows.size(), "RowCount=\"2147483648\"");
    std::ofstream(m_dir / "runaway.fr3", std::ios::binary) << text;
    m_module.report.loadFromFile(m_dir / "runaway.fr3");
    QString pagesShown;
    QTimer timer;
    // Polls every 20 ms for the modal progress window. Once its pages label shows text, it records
    // that text, rejects the window as Cancel would, and stops so it fires no more.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<RunProgressDialog*>(QApplication::activeModalWidget());
        auto* pages =
            dialog ? dialog->findChild<QLabel*>(QStringLiteral("runProgressPages")) : nullptr;
        if (pages != nullptr && !pages->text().isEmpty()) {
            pagesShown = pages->text();
            dialog->reject();
            timer.stop();
        }
    });
    timer.start(20);
    try {
        // Only a RunStoppedError ends this normally; returning from the call means Cancel was not
        // honoured.
        prepareWithProgress(m_module.report, nullptr, preparationTexts());
        ADD_FAILURE() << "the preparation was not stopped";
    } catch (const script::RunStoppedError& e) {
        // The script's handler or the layout, whichever asks first, stops the run.
        EXPECT_EQ(std::string_view(e.what()).substr(0, 13), "Run cancelled") << e.what();
    }
    // The recorded label proves that pages were being counted before Cancel stopped the run.
    EXPECT_TRUE(pagesShown.startsWith(QStringLiteral("Pages laid out: ")))
        << pagesShown.toStdString();
}

// The shipped ledger report over a sample ledger of 1405/09/22, for the report authors' guide.
TEST_F(PreviewDialogTest, DISABLED_ScreenshotOfTheLedgerReport) {
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "TARN_SCREENSHOT_DIR is not set";
    }
    // C:\Tarn6\A1, the sample's folder, in a prefix of the test's own.
    const QByteArray oldPrefix = qgetenv("WINEPREFIX");
    qputenv("WINEPREFIX", QByteArray::fromStdString(m_dir.string()));
    // Puts WINEPREFIX back when the test leaves, including after the ASSERT below. An old value
    // that was set but empty comes back unset.
    struct RestorePrefix {
        QByteArray value;
        ~RestorePrefix() {
            if (value.isEmpty()) {
                qunsetenv("WINEPREFIX");
            } else {
                qputenv("WINEPREFIX", value);
            }
        }
    } restore{oldPrefix};
    report::writeLedger(m_dir / "dosdevices" / "c:" / "Tarn6" / "A1",
                        {5000, 500, 1, report::packDate(105, 9, 22), 0});
    m_module.report.loadFromFile(kSamples / "ledger.fr3");
    auto* ledger = m_module.report.findObject(u"LedgerData");
    ASSERT_NE(ledger, nullptr);
    // Both ends of the range are set to the one day the sample ledger was written for.
    ledger->setAttribute(u"DateFrom", u"1405/09/22");
    ledger->setAttribute(u"DateTo", u"1405/09/22");
    // Prepared here, not through preview(), because the data set's dates must be changed after
    // loading and before preparing.
    m_module.report.prepareReport(true);
    auto dialog = std::make_unique<PreviewDialog>(m_module.report.preparedPages(),
                                                  previewOptionsOf(m_module.report));
    dialog->setWindowState(Qt::WindowNoState);
    dialog->resize(1100, 800);
    dialog->show();
    QTest::qWait(500);
    EXPECT_TRUE(dialog->grab().save(dir + QStringLiteral("/ledger-report.png")));
}

}  // namespace
}  // namespace tarn::ui
