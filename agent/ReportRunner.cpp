// The runner's settings and report run.
#include "agent/ReportRunner.h"

#include <iostream>

#include "platform/TextCodec.h"
#include "shared/SettingsFile.h"
#include "shared/StatusDatagram.h"

namespace tarn::agent {

ReportRunner::ReportRunner(std::filesystem::path programFolder,
                           std::shared_ptr<ReportExecutor> executor)
    : statusText(kInitialStatusText),
      m_programFolder(std::move(programFolder)),
      m_executor(std::move(executor)) {
    const BackupSettings defaults = serviceDefaultSettings();
    tempCopyFolder = platform::utf16ToAnsi(defaults.tempCopyFolder);
    dataFolder = platform::utf16ToAnsi(defaults.dataFolder);
    archiveFolder = platform::utf16ToAnsi(defaults.archiveFolder);
    ledgerName = platform::utf16ToAnsi(defaults.ledgerName);
    intervalMinutes = defaults.intervalMinutes;
    loadSettings();
}

void ReportRunner::loadSettings() {
    const auto file = m_programFolder / kSettingsFileName;
    try {
        const auto lines = readSettingsLines(file);
        if (!lines)
            return;
        m_settingsLines = *lines;
    } catch (const std::exception& e) {
        // An unreadable file counts as a missing one; the journal says why.
        std::cerr << "backup_agent: " << e.what() << "; using the default settings\n";
        return;
    }
    if (m_settingsLines.size() < kSettingsLineCount)
        return;
    tempCopyFolder = platform::utf16ToAnsi(m_settingsLines[0]);
    dataFolder = platform::utf16ToAnsi(m_settingsLines[1]);
    archiveFolder = platform::utf16ToAnsi(m_settingsLines[2]);
    ledgerName = platform::utf16ToAnsi(m_settingsLines[3]);
    intervalMinutes = intervalFromText(m_settingsLines[4]);
}

void ReportRunner::runReport() {
    if (auto result = m_executor->run(m_programFolder / kReportFileName))
        statusText = *result;
}

}  // namespace tarn::agent
