// Runs one report file in a fresh report module and hands back the script's Rv1.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tarn::agent {

class ReportExecutor {
public:
    virtual ~ReportExecutor() = default;
    // Prepares `reportFile` (or the stored default report when it does not exist) and returns
    // the text of the script's variable Rv1, or nullopt when the script has no such variable.
    // Errors of loading and preparing pass to the caller.
    virtual std::optional<std::u16string> run(const std::filesystem::path& reportFile) = 0;
};

}  // namespace tarn::agent
