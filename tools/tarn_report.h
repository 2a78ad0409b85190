// The seam between the tarn_report tool and the report module it runs reports with: a report
// with the host functions and their callback registered, and the module's embedded default.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/report/Report.h"
#include "engine/report/ReportDocument.h"

namespace tarn::tools {

class ReportToolModule {
public:
    virtual ~ReportToolModule() = default;
    virtual engine::Report& report() = 0;
    virtual std::unique_ptr<engine::ReportDocument> defaultReport() const = 0;
};

// The drawing library for as long as the tool draws: its Qt application, the measure that grows
// memos to their text while the report is prepared, and the PDF export of the pages.
class Drawing {
public:
    virtual ~Drawing() = default;
    virtual std::shared_ptr<const engine::TextMeasure> textMeasure() const = 0;
    // Export errors are thrown.
    virtual void exportPdf(const std::vector<engine::PreparedPage>& pages,
                           const std::string& path) = 0;
    // In the format the path's extension names; `page` limits HTML to one page.
    virtual void exportPages(const std::vector<engine::PreparedPage>& pages,
                             const std::string& path, std::optional<int> page) = 0;
};

// nullptr (with a message on standard error) where this build has no drawing library.
std::unique_ptr<Drawing> startDrawing(int& argc, char** argv);

// The module the tool runs with.
std::unique_ptr<ReportToolModule> makeReportToolModule();

}  // namespace tarn::tools
