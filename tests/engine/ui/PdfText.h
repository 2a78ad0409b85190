// The text of a PDF as pdftotext gives it, for comparing exports without comparing drawings.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <filesystem>

namespace tarn::ui {

// Whether pdftotext (poppler-utils) can be started here; the Windows programs under Wine
// cannot start it, and the Windows test script compares the PDF texts itself.
inline bool pdfToTextRuns() {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
}

// One string per page.
inline QStringList pdfPages(const std::filesystem::path& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(120000));
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QChar(u'\f'));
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
