// The report run in a fresh report module: load "rep1.fr3" when it exists, prepare, read Rv1.
#pragma once

#include "agent/ReportExecutor.h"

namespace tarn::agent {

class ModuleReportExecutor final : public ReportExecutor {
public:
    std::optional<std::u16string> run(const std::filesystem::path& reportFile) override;
};

}  // namespace tarn::agent
