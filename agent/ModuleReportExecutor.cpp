// Each run gets its own report module, destroyed on every way out; only what the script
// functions keep for the process (the stamp of Is_Update, the SMS module) outlives it.
#include "agent/ModuleReportExecutor.h"

#include <memory>
#include <stdexcept>

#include "engine/report/ReportError.h"
#include "engine/script/RunLimit.h"
#include "engine/value/ScriptError.h"
#include "platform/WindowsPath.h"
#include "report/ReportModule.h"

namespace tarn::agent {
namespace {

std::optional<std::u16string> prepareAndReadRv1(const std::filesystem::path& reportFile,
                                                std::shared_ptr<const script::RunLimit> limit) {
    const auto module = std::make_unique<report::ReportModule>();
    module->report.setFileName(reportFile);
    module->report.setRunLimit(std::move(limit));
    // "REP1.FR3" copied from a Windows machine is the report file too.
    const auto file = platform::toNativePath(reportFile.u16string());
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        module->report.loadFromFile(file, true);
    }
    module->report.prepareReport(true);
    const auto rv1 = module->report.variable(u"Rv1");
    if (!rv1) {
        return std::nullopt;
    }
    return rv1->toText();
}

// "FILE:LINE:COL: message", as tarn_report prints it; a script error without a file of its own
// lies in the report's script.
std::string located(const std::string& file, int line, int column, const char* message) {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

}  // namespace

std::optional<std::u16string> ModuleReportExecutor::run(const std::filesystem::path& reportFile) {
    const std::string reportName = reportFile.string();
    try {
        return prepareAndReadRv1(reportFile,
                                 std::make_shared<script::RunLimit>(m_clock, m_runTimeLimit));
    } catch (const engine::ReportError& e) {
        throw std::runtime_error(
            located(e.file().empty() ? reportName : e.file(), e.line(), e.column(), e.what()));
    } catch (const script::ScriptError& e) {
        const auto& at = e.position();
        throw std::runtime_error(
            located(at.file.empty() ? reportName : at.file, at.line, at.column, e.what()));
    } catch (const std::exception& e) {
        throw std::runtime_error(reportName + ": " + e.what());
    }
}

}  // namespace tarn::agent
