// The service's settings, its report run and its status text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "agent/ReportExecutor.h"

namespace tarn::agent {

class ReportRunner {
public:
    // Reads the settings file "setup.txt" in `programFolder` over the service's defaults.
    ReportRunner(std::filesystem::path programFolder, std::shared_ptr<ReportExecutor> executor);

    // One report run: "rep1.fr3" beside the program (or the stored default report), and the
    // script's Rv1 as the new statusText. Errors pass to the caller; statusText then stays.
    void runReport();

    std::vector<std::u16string> m_settingsLines;
    std::u16string statusText;
    // Settings lines 1 to 4 in the narrow code page, untrimmed.
    std::string tempCopyFolder;
    std::string dataFolder;
    std::string archiveFolder;
    std::string ledgerName;
    std::int32_t intervalMinutes;

private:
    void loadSettings();

    std::filesystem::path m_programFolder;
    std::shared_ptr<ReportExecutor> m_executor;
};

inline constexpr char kReportFileName[] = "rep1.fr3";

}  // namespace tarn::agent
