// The panel's report actions (design, print, run) as plain decisions over the report: the file
// to load, the order of the steps, and what the log shows afterwards. The modal windows come in
// through ReportWindows, so the order is tested without a screen.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/report/Report.h"
#include "engine/report/ReportError.h"
#include "platform/Clock.h"

namespace tarn::panel {

enum class ReportAction { Design, Print, Run };

// The engine's modal windows as the actions use them.
class ReportWindows {
public:
    virtual ~ReportWindows() = default;
    // DesignReport: returns when the designer is closed.
    virtual void designReport(engine::Report& report) = 0;
    // The report file could not be read: its error, then the designer on a new report that keeps
    // the file's name, so that the damaged file stays until a save the author confirms.
    virtual void designInsteadOfDamaged(engine::Report& report,
                                        const engine::ReportError& error) = 0;
    // The report's dialog pages before a preview; false when the user cancelled them.
    virtual bool showDialogPages(engine::Report& report) = 0;
    // The preview of the prepared pages: modal and maximised; returns when it is closed.
    virtual void previewReport(engine::Report& report) = 0;
};

// The report file with number n: the program's folder, then "rep", n and ".fr3".
std::filesystem::path reportFilePath(const std::filesystem::path& programFolder, int number);

// LoadReportFile: loads the file when it exists, under its name. When it does not, the report
// keeps its content and the name it has; one without a name takes the file's. A damaged file
// raises ReportError and the report keeps its content, named after the damaged file.
void loadReportFile(engine::Report& report, const std::filesystem::path& programFolder, int number);

// What the action leaves for the window: the object found as "Re1" (not owned) and, when it was
// found, the lines that replace the whole log.
struct ReportActionOutcome {
    engine::ReportObject* resultView = nullptr;
    std::optional<std::vector<std::u16string>> logLines;
};

// Prepares the report, running its script, and returns when that has ended (rethrowing its
// error): the window runs it behind a progress dialog with Cancel.
using ReportPreparation = std::function<void(engine::Report& report)>;

// One button: load report 1, the action, "Re1", the log. Engine errors propagate and the
// remaining steps do not run; only the designer opens after a damaged file, on a new report.
// Print and Run prepare through `prepare`, or on the calling thread when it is empty.
ReportActionOutcome runReportAction(engine::Report& report, ReportAction action,
                                    const std::filesystem::path& programFolder,
                                    ReportWindows& windows, const platform::Clock& clock,
                                    const ReportPreparation& prepare = {});

}  // namespace tarn::panel
