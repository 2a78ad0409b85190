// The text of a PDF as poppler's tools give it, for comparing exports without comparing drawings.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <filesystem>

namespace tarn::ui {

// Whether this build's tests read PDFs back with poppler's tools. The Linux builds do, and a
// missing tool fails the test (poppler-utils comes with scripts/install-deps.sh). The Windows
// programs under Wine cannot start Linux programs: that build sets TARN_PDF_TOOLS_REACHABLE to
// 0, and scripts/windows-tests.sh compares the PDF texts itself.
inline bool pdfToTextRuns() {
    return TARN_PDF_TOOLS_REACHABLE != 0;
}

// What a poppler tool (pdftotext, pdfinfo) prints for the PDF; a tool that cannot be started or
// fails is a test failure that says so.
inline QString popplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForStarted(60000)) {
        ADD_FAILURE() << tool.toStdString()
                      << " cannot be started: it comes with poppler-utils, which "
                         "scripts/install-deps.sh installs";
        return {};
    }
    EXPECT_TRUE(process.waitForFinished(120000)) << tool.toStdString() << " did not finish";
    EXPECT_EQ(process.exitCode(), 0)
        << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One string per page.
inline QStringList pdfPages(const std::filesystem::path& pdf) {
    QStringList pages = popplerOutput(QStringLiteral("pdftotext"),
                                      {QString::fromStdString(pdf.string()), QStringLiteral("-")})
                            .split(QChar(u'\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

// Runs the command-line tool's pdf command; false (with the tool's errors) when it fails.
inline ::testing::AssertionResult exportWithTool(const std::filesystem::path& report,
                                                 const std::filesystem::path& pdf) {
    QProcess tool;
    tool.start(QStringLiteral(TARN_REPORT_TOOL),
               {QStringLiteral("pdf"), QString::fromStdString(report.string()),
                QString::fromStdString(pdf.string())});
    if (!tool.waitForFinished(120000) || tool.exitCode() != 0) {
        return ::testing::AssertionFailure() << tool.readAllStandardError().toStdString();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace tarn::ui
