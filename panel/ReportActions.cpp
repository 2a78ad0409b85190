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

}  // namespace

std::filesystem::path reportFilePath(const std::filesystem::path& programFolder, int number) {
    return programFolder / ("rep" + std::to_string(number) + ".fr3");
}

void loadReportFile(engine::Report& report, const std::filesystem::path& programFolder,
                    int number) {
    const std::filesystem::path path = reportFilePath(programFolder, number);
    report.setFileName(path);
    // A missing file is no error: the report keeps what it holds.
    report.loadFromFile(path, false);
}

ReportActionOutcome runReportAction(engine::Report& report, ReportAction action,
                                    const std::filesystem::path& programFolder,
                                    ReportWindows& windows, const platform::Clock& clock,
                                    const ReportPreparation& prepare) {
    loadReportFile(report, programFolder, kPanelReportNumber);
    performAction(report, action, windows, prepare);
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

}  // namespace tarn::panel
