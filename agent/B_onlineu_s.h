// The runner Back_Up_online: the service's settings, its report run and its status text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "agent/ReportExecutor.h"

namespace tarn::agent {

class Back_Up_online {
public:
    // Reads the settings file "setup.txt" in `programFolder` over the service's defaults.
    Back_Up_online(std::filesystem::path programFolder, std::shared_ptr<ReportExecutor> executor);

    // One report run: "rep1.fr3" beside the program (or the stored default report), and the
    // script's Rv1 as the new StatusText. Errors pass to the caller; StatusText then stays.
    void ReportRun();

    std::vector<std::u16string> SettingsLines;
    std::u16string StatusText;
    // Settings lines 1 to 4 in the narrow code page, untrimmed.
    std::string TempCopyFolder;
    std::string DataFolder;
    std::string ArchiveFolder;
    std::string LedgerName;
    std::int32_t IntervalMinutes;

private:
    void LoadSettings();

    std::filesystem::path m_programFolder;
    std::shared_ptr<ReportExecutor> m_executor;
};

inline constexpr char kReportFileName[] = "rep1.fr3";

}  // namespace tarn::agent
