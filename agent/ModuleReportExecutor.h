// The report run in a fresh report module: load "rep1.fr3" when it exists, prepare, read Rv1.
#pragma once

#include <chrono>

#include "agent/ReportExecutor.h"
#include "platform/Clock.h"

namespace tarn::agent {

// How long one report run of the service may take. A run that needs longer (an endless loop in
// an edited report) ends with an error in the journal, and the next tick runs as usual. The
// HTTP and SMS requests of a run give up within two minutes each, so an honest report has room.
inline constexpr std::chrono::minutes kReportRunTimeLimit{5};

class ModuleReportExecutor final : public ReportExecutor {
public:
    explicit ModuleReportExecutor(const platform::Clock& clock = platform::systemClock(),
                                  std::chrono::milliseconds runTimeLimit = kReportRunTimeLimit)
        : m_clock(clock), m_runTimeLimit(runTimeLimit) {}

    std::optional<std::u16string> run(const std::filesystem::path& reportFile) override;

private:
    const platform::Clock& m_clock;
    std::chrono::milliseconds m_runTimeLimit;
};

}  // namespace tarn::agent
