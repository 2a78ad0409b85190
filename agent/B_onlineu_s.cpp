// The runner's settings and report run.
#include "agent/B_onlineu_s.h"

#include <iostream>

#include "platform/TextCodec.h"
#include "shared/SettingsFile.h"
#include "shared/StatusDatagram.h"

namespace tarn::agent {

Back_Up_online::Back_Up_online(std::filesystem::path programFolder,
                               std::shared_ptr<ReportExecutor> executor)
    : StatusText(kInitialStatusText),
      m_programFolder(std::move(programFolder)),
      m_executor(std::move(executor)) {
    // The defaults are set first, so a missing, unreadable or short settings file still leaves
    // every field filled.
    const BackupSettings defaults = serviceDefaultSettings();
    TempCopyFolder = platform::utf16ToAnsi(defaults.TempCopyFolder);
    DataFolder = platform::utf16ToAnsi(defaults.DataFolder);
    ArchiveFolder = platform::utf16ToAnsi(defaults.ArchiveFolder);
    LedgerName = platform::utf16ToAnsi(defaults.LedgerName);
    IntervalMinutes = defaults.IntervalMinutes;
    LoadSettings();
}

void Back_Up_online::LoadSettings() {
    const auto file = m_programFolder / kSettingsFileName;
    try {
        const auto lines = readSettingsLines(file);
        // nullopt from readSettingsLines leaves every field at its default.
        if (!lines)
            return;
        // SettingsLines keeps what was read even when the size check below finds it too short.
        SettingsLines = *lines;
    } catch (const std::exception& e) {
        // An unreadable file counts as a missing one; the journal says why.
        std::cerr << "backup_agent: " << e.what() << "; using the default settings\n";
        return;
    }
    // With fewer lines than kSettingsLineCount no field is taken from the file: all five come from
    // it or none does.
    if (SettingsLines.size() < kSettingsLineCount)
        return;
    TempCopyFolder = platform::utf16ToAnsi(SettingsLines[0]);
    DataFolder = platform::utf16ToAnsi(SettingsLines[1]);
    ArchiveFolder = platform::utf16ToAnsi(SettingsLines[2]);
    LedgerName = platform::utf16ToAnsi(SettingsLines[3]);
    IntervalMinutes = intervalFromText(SettingsLines[4]);
}

void Back_Up_online::ReportRun() {
    // An exception from run passes on before StatusText is touched; a nullopt, a script without
    // Rv1, keeps the previous text as well.
    if (auto result = m_executor->run(m_programFolder / kReportFileName))
        StatusText = *result;
}

}  // namespace tarn::agent
