// The service's interval setting, its report run and its status text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "agent/ReportExecutor.h"

namespace tarn::agent {

class ReportRunner {
public:
    // Reads the settings file "setup.txt" in `programFolder` over the service's defaults. Of its
    // five lines only the interval matters to the service: the report scripts name their data
    // folder themselves.
    ReportRunner(std::filesystem::path programFolder, std::shared_ptr<ReportExecutor> executor);

    // One report run: "rep1.fr3" beside the program (or the stored default report), and the
    // script's Rv1 as the new statusText. Errors pass to the caller; statusText then stays.
    void runReport();

    const std::filesystem::path& reportFile() const { return m_reportFile; }

    std::u16string statusText;
    std::int32_t intervalMinutes;

private:
    std::filesystem::path m_reportFile;
    std::shared_ptr<ReportExecutor> m_executor;
};

inline constexpr char kReportFileName[] = "rep1.fr3";

}  // namespace tarn::agent
