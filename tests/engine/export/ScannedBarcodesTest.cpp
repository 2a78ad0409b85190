// Barcodes as a scanner reads them: a report's page exported to PNG and decoded by zbarimg, a
// program of its own, so the codes are checked by what they say, not by how they were drawn.
// The program's Qt application comes from ExportTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/export/PngExport.h"
#include "engine/report/Report.h"
#include "fakes/CommandOutput.h"
#include "fakes/TempFolder.h"

namespace tarn::report_export {
namespace {

// zbarimg's lines, "TYPE:data", sorted.
std::vector<std::string> scanned(const std::filesystem::path& png) {
    const auto result = fakes::runCommand("zbarimg --quiet '" + png.string() + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::string> lines;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The QR code's value comes from an expression with Persian text (UTF-8, declared by its ECI);
// the Code 128's from a text with an [expression] inside.
TEST(ScannedBarcodesTest, QrAndCode128ReadBackAsTheirData) {
    engine::Report report;
    report.loadFromFile(std::filesystem::path(TARN_ENGINE_TEST_DATA) / "views/scanned_codes.fr3");
    report.prepareReport();
    fakes::TempFolder folder;
    const auto png = folder.path() / "codes.png";
    exportPng(report.preparedPages(), png);
    EXPECT_EQ(scanned(png),
              (std::vector<std::string>{"CODE-128:INV-42/Tarn", "QR-Code:فاکتور 1402 Tarn"}));
}

}  // namespace
}  // namespace tarn::report_export
