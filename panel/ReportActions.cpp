// The report actions' steps in the order the panel carries them out.
#include "panel/ReportActions.h"

namespace tarn::panel {
namespace {

constexpr int kPanelReportNumber = 1;
constexpr std::u16string_view kResultObjectName = u"Re1";

void prepareReport(engine::Report& report, const ReportPreparation& prepare) {
    if (prepare) {
        prepare(report);
    } else {
        report.prepareReport(true);
    }
}

void performAction(engine::Report& report, ReportAction action, ReportWindows& windows,
                   const ReportPreparation& prepare) {
    switch (action) {
        case ReportAction::Design:
            windows.designReport(report);
            break;
        case ReportAction::Print:
            // ShowReport: the dialog pages, then preparation, then the preview.
            if (windows.showDialogPages(report)) {
                prepareReport(report, prepare);
                windows.previewReport(report);
            }
            break;
        case ReportAction::Run:
            prepareReport(report, prepare);
            break;
    }
}

// Loads report 1; false when the file was damaged and the designer has opened on a new report
// in its place. Other actions cannot go on without the file: its error propagates.
bool loadForAction(engine::Report& report, ReportAction action,
                   const std::filesystem::path& programFolder, ReportWindows& windows) {
    try {
        loadReportFile(report, programFolder, kPanelReportNumber);
    } catch (const engine::ReportError& error) {
        if (action != ReportAction::Design) {
            throw;
        }
        windows.designInsteadOfDamaged(report, error);
        return false;
    }
    return true;
}

ReportActionOutcome outcomeOf(engine::Report& report, ReportAction action,
                              const platform::Clock& clock) {
    ReportActionOutcome outcome;
    outcome.resultView = report.findObject(kResultObjectName);
    if (outcome.resultView == nullptr) {
        return outcome;
    }
    const std::u16string_view property = action == ReportAction::Run ? u"Text" : u"TagStr";
    outcome.logLines = std::vector<std::u16string>{platform::nowText(clock),
                                                   outcome.resultView->attribute(property)};
    return outcome;
}

}  // namespace

std::filesystem::path reportFilePath(const std::filesystem::path& programFolder, int number) {
    return programFolder / ("rep" + std::to_string(number) + ".fr3");
}

void loadReportFile(engine::Report& report, const std::filesystem::path& programFolder,
                    int number) {
    const std::filesystem::path path = reportFilePath(programFolder, number);
    // A missing file is no error: the report keeps what it holds and the name it was saved
    // under, so that a report saved elsewhere never becomes the service's report unasked. Only
    // a report that has no name yet (the built-in one) takes the file's.
    const bool named = !report.fileName().empty();
    const std::filesystem::path previousName = report.fileName();
    report.setFileName(path);
    if (!report.loadFromFile(path, false) && named) {
        report.setFileName(previousName);
    }
}

ReportActionOutcome runReportAction(engine::Report& report, ReportAction action,
                                    const std::filesystem::path& programFolder,
                                    ReportWindows& windows, const platform::Clock& clock,
                                    const ReportPreparation& prepare) {
    if (loadForAction(report, action, programFolder, windows)) {
        performAction(report, action, windows, prepare);
    }
    return outcomeOf(report, action, clock);
}

}  // namespace tarn::panel
