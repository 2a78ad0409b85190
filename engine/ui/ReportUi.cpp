// Opening the designer and the preview on a report.
#include "engine/ui/ReportUi.h"

#include <QCoreApplication>
#include <memory>

#include "engine/render/LaidOutTextMeasure.h"
#include "engine/script/RunLimit.h"
#include "engine/ui/DesignerDialog.h"
#include "engine/ui/DialogPageForm.h"

namespace tarn::ui {

PreviewOptions previewOptionsOf(const engine::Report& report) {
    PreviewOptions options;
    options.zoom = report.previewZoom();
    // Written as a negation, so zero, negative values and any value that fails the comparison all
    // fall back to 1.
    if (!(options.zoom > 0)) {
        options.zoom = 1;
    }
    options.buttons = PreviewButtons::parse(report.previewButtons());
    options.printerName = report.printerName();
    return options;
}

bool showDialogPages(engine::Report& report, const DialogControls& controls, QWidget* parent) {
    if (!controls.available || !report.hasDialogPages()) {
        return true;
    }
    std::vector<engine::ReportObject*> dialogs;
    // The dialog pages run in document order.
    for (engine::ReportObject* page : report.document().pages()) {
        if (page->kind() == engine::ObjectKind::DialogPage) {
            dialogs.push_back(page);
        }
    }
    return runDialogPages(std::move(dialogs), parent);
}

void previewPreparedReport(engine::Report& report, QWidget* parent) {
    PreviewDialog preview(report.preparedPages(), previewOptionsOf(report), parent);
    preview.exec();
}

// Nothing on the asking thread touches the report while the worker prepares it.
void prepareWithProgress(engine::Report& report, QWidget* parent, RunProgressTexts texts) {
    // Shared because both the report, through setRunLimit, and the cancel callback hold it. The
    // callback can run on this thread while the worker reads the limit.
    const auto limit = std::make_shared<script::RunLimit>();
    RunProgressDialog progress(parent, std::move(texts));
    report.setRunLimit(limit);
    // Called on the worker thread. showPages posts the text to the dialog's thread.
    report.setProgressCallback([&progress](int pages) { progress.showPages(pages); });
    // The pages are for showing and printing: memos grow to their text as drawn.
    report.setTextMeasure(render::laidOutTextMeasure());
    // Runs on a normal return and when run rethrows the worker's error. It is declared after
    // progress, so the report drops the callback that refers to progress before progress is
    // destroyed.
    struct Restore {
        engine::Report& report;
        ~Restore() {
            report.setRunLimit(nullptr);
            report.setProgressCallback(nullptr);
        }
    } restore{report};
    // The cancel callback captures the limit by value. The work lambda only touches the report,
    // which the caller keeps alive for the whole wait.
    progress.run([&report] { report.prepareReport(true); }, [limit] { limit->cancel(); });
}

RunProgressTexts preparationTexts() {
    return {RunProgressDialog::tr("Run"), RunProgressDialog::tr("Preparing the report..."),
            RunProgressDialog::tr("Stopping the report..."), RunProgressDialog::tr("Cancel"),
            RunProgressDialog::tr("Pages laid out: %1")};
}

void showReport(engine::Report& report, const DialogControls& controls, QWidget* parent) {
    // A cancelled dialog page ends ShowReport with no preparation and no preview.
    if (!showDialogPages(report, controls, parent)) {
        return;
    }
    // An error thrown here propagates, so the preview is never opened for a failed preparation.
    prepareWithProgress(report, parent, preparationTexts());
    previewPreparedReport(report, parent);
}

void designReport(engine::Report& report, const DesignerSettings& settings,
                  const DialogControls& controls, const std::vector<DataSetEntry>& dataSets,
                  QWidget* parent) {
    DesignerDialog designer(report, settings, controls, dataSets, parent);
    designer.exec();
}

void designInsteadOfDamaged(engine::Report& report, const DesignerSettings& settings,
                            const DialogControls& controls,
                            const std::vector<DataSetEntry>& dataSets, QWidget* parent) {
    DesignerDialog designer(report, settings, controls, dataSets, parent);
    // Must come before exec, so the designer opens on the new report instead of the unreadable
    // one.
    designer.startOverDamagedFile();
    designer.exec();
}

}  // namespace tarn::ui
