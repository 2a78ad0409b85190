// The preview window on the offscreen platform: the report's zoom and buttons, navigation,
// find, and a PDF export that matches the command-line tool's.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/PreviewDialog.h"
#include "engine/ui/ReportUi.h"
#include "fakes/TempFolder.h"
#include "report/ReportModule.h"
#include "tests/engine/ui/PdfText.h"

namespace tarn::ui {
namespace {

namespace fs = std::filesystem;

// One QApplication for the whole test program (the designer tests share it).
class QtEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "report_ui_test";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};
[[maybe_unused]] const auto* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

const fs::path kSamples = TARN_SAMPLES_DIR;

class PreviewDialogTest : public ::testing::Test {
protected:
    std::unique_ptr<PreviewDialog> preview(const fs::path& sample) {
        m_module.report.loadFromFile(sample);
        m_module.report.prepareReport(true);
        return std::make_unique<PreviewDialog>(m_module.report.preparedPages(),
                                               previewOptionsOf(m_module.report));
    }

    fakes::TempFolder m_folder;
    fs::path m_dir = m_folder.path();
    report::ReportModule m_module;
};

TEST_F(PreviewDialogTest, ExportedPdfMatchesTheCommandLineTool) {
    if (!pdfToTextRuns()) {
        GTEST_SKIP() << "pdftotext cannot be started here";
    }
    for (const char* name : {"persian_rtl.fr3", "data_band.fr3"}) {
        const fs::path sample = kSamples / name;
        const fs::path fromTool = m_dir / "tool.pdf";
        const fs::path fromPreview = m_dir / "preview.pdf";
        ASSERT_TRUE(exportWithTool(sample, fromTool));
        preview(sample)->exportPdf(fromPreview);
        const QStringList expected = pdfPages(fromTool);
        ASSERT_FALSE(expected.isEmpty()) << name;
        EXPECT_EQ(pdfPages(fromPreview), expected) << name;
    }
}

// The page size of a PDF's first page in points, as pdfinfo reports it ("595 x 842").
QString pdfPageSize(const fs::path& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    EXPECT_TRUE(process.waitForFinished(60000));
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("Page size:"))) {
            return line.mid(10).trimmed().section(QLatin1Char(' '), 0, 2);
        }
    }
    return {};
}

TEST_F(PreviewDialogTest, PrintingFollowsPageSetup) {
    if (!pdfToTextRuns()) {
        GTEST_SKIP() << "pdftotext cannot be started here";
    }
    auto dialog = preview(kSamples / "data_band.fr3");
    const auto printTo = [&](const fs::path& pdf) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        EXPECT_TRUE(dialog->printPages(printer));
    };
    printTo(m_dir / "own.pdf");
    EXPECT_EQ(pdfPageSize(m_dir / "own.pdf"), QStringLiteral("595 x 842"));
    dialog->setPageSetup(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    printTo(m_dir / "setup.pdf");
    EXPECT_EQ(pdfPageSize(m_dir / "setup.pdf"), QStringLiteral("595 x 420"));
    // The same pages, all of their text, only smaller.
    EXPECT_EQ(pdfPages(m_dir / "setup.pdf").size(), pdfPages(m_dir / "own.pdf").size());
    EXPECT_TRUE(pdfPages(m_dir / "setup.pdf").front().contains(QStringLiteral("Row 1")));
}

TEST_F(PreviewDialogTest, ShowsTheReportsZoomButtonsAndFindsText) {
    auto dialog = preview(kSamples / "persian_rtl.fr3");
    EXPECT_EQ(dialog->zoom(), 1);
    EXPECT_TRUE(dialog->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(dialog->isModal());
    for (PreviewButton button :
         {PreviewButton::Print, PreviewButton::Export, PreviewButton::Zoom, PreviewButton::Find,
          PreviewButton::PageSetup, PreviewButton::Navigator, PreviewButton::Close}) {
        EXPECT_NE(dialog->action(button), nullptr) << static_cast<int>(button);
    }
    ASSERT_EQ(dialog->pageCount(), 1);
    dialog->goToPage(7);
    EXPECT_EQ(dialog->currentPage(), 0);
    dialog->setZoom(2);
    EXPECT_EQ(dialog->zoom(), 2);
    EXPECT_TRUE(dialog->findNext(QStringLiteral("فروشگاه")));
    EXPECT_FALSE(dialog->findNext(QStringLiteral("no such text")));
}

TEST_F(PreviewDialogTest, ButtonsTheReportDoesNotListAreAbsent) {
    m_module.report.setPreviewButtons(u"[pbPrint,pbNavigator,pbNoClose]");
    m_module.report.setPreviewZoom(1.5);
    m_module.report.prepareReport(true);
    PreviewDialog dialog(m_module.report.preparedPages(), previewOptionsOf(m_module.report));
    EXPECT_EQ(dialog.zoom(), 1.5);
    EXPECT_NE(dialog.action(PreviewButton::Print), nullptr);
    EXPECT_NE(dialog.action(PreviewButton::Navigator), nullptr);
    for (PreviewButton button : {PreviewButton::Export, PreviewButton::Zoom, PreviewButton::Find,
                                 PreviewButton::PageSetup, PreviewButton::Close}) {
        EXPECT_EQ(dialog.action(button), nullptr) << static_cast<int>(button);
    }
}

// With TARN_SCREENSHOT_DIR set (under a real display), saves the preview as preview.png.
TEST_F(PreviewDialogTest, Screenshot) {
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "TARN_SCREENSHOT_DIR is not set";
    }
    auto dialog = preview(kSamples / "persian_rtl.fr3");
    dialog->setWindowState(Qt::WindowNoState);
    dialog->resize(1100, 800);
    dialog->show();
    QTest::qWait(500);
    EXPECT_TRUE(dialog->grab().save(dir + QStringLiteral("/preview.png")));
}

}  // namespace
}  // namespace tarn::ui
