// Each run gets its own report module, destroyed on every way out; only what the script
// functions keep for the process (the stamp of Is_Update, the SMS module) outlives it.
#include "agent/ModuleReportExecutor.h"

#include <memory>

#include "report/ReportModule.h"

namespace tarn::agent {

std::optional<std::u16string> ModuleReportExecutor::run(const std::filesystem::path& reportFile) {
    const auto module = std::make_unique<report::ReportModule>();
    module->report.setFileName(reportFile);
    std::error_code ec;
    if (std::filesystem::exists(reportFile, ec))
        module->report.loadFromFile(reportFile, true);
    module->report.prepareReport(true);
    const auto rv1 = module->report.variable(u"Rv1");
    if (!rv1)
        return std::nullopt;
    return rv1->toText();
}

}  // namespace tarn::agent
