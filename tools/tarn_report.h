// The seam between the tarn_report tool and the report module it runs reports with: a report
// with the host functions and their callback registered, and the module's embedded default.
#pragma once

#include <memory>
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

// Writes the prepared pages as a PDF file; false (with a message on standard error) where this
// build has no drawing library. Export errors are thrown.
bool exportPdf(const std::vector<engine::PreparedPage>& pages, const std::string& path, int& argc,
               char** argv);

// The module the tool runs with.
std::unique_ptr<ReportToolModule> makeReportToolModule();

}  // namespace tarn::tools
