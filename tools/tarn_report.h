// The seam between the tarn_report tool and the report module it runs reports with: a report
// with the host functions and their callback registered, and the module's embedded default.
#pragma once

#include <memory>

#include "engine/report/Report.h"
#include "engine/report/ReportDocument.h"

namespace tarn::tools {

class ReportToolModule {
public:
    virtual ~ReportToolModule() = default;
    virtual engine::Report& report() = 0;
    virtual std::unique_ptr<engine::ReportDocument> defaultReport() const = 0;
};

// The module the tool runs with.
std::unique_ptr<ReportToolModule> makeReportToolModule();

}  // namespace tarn::tools
