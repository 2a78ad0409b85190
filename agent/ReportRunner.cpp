// The runner's settings and report run.
#include "agent/ReportRunner.h"

#include <iostream>

#include "shared/SettingsFile.h"
#include "shared/StatusDatagram.h"

namespace tarn::agent {
namespace {

std::int32_t intervalFromSettingsFile(const std::filesystem::path& file) {
    const BackupSettings defaults = serviceDefaultSettings();
    try {
        return loadSettings(file, defaults).intervalMinutes;
    } catch (const std::exception& e) {
        // An unreadable file counts as a missing one; the journal says which and why.
        std::cerr << "backup_agent: " << e.what() << "; using the default settings" << std::endl;
        return defaults.intervalMinutes;
    }
}

}  // namespace

ReportRunner::ReportRunner(std::filesystem::path programFolder,
                           std::shared_ptr<ReportExecutor> executor)
    : statusText(kInitialStatusText),
      intervalMinutes(intervalFromSettingsFile(programFolder / kSettingsFileName)),
      m_reportFile(programFolder / kReportFileName),
      m_executor(std::move(executor)) {}

void ReportRunner::runReport() {
    if (auto result = m_executor->run(m_reportFile)) {
        statusText = *result;
    }
}

}  // namespace tarn::agent
