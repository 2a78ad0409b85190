// The engine's windows as the programs call them: DesignReport, ShowReport and their parts.
// Each window is modal, a child of the given parent, and returns when it is closed.
#pragma once

#include <QWidget>
#include <vector>

#include "engine/report/Report.h"
#include "engine/ui/DesignerSettings.h"
#include "engine/ui/PreviewDialog.h"
#include "engine/ui/RunProgressDialog.h"

namespace tarn::ui {

// The preview settings the report carries (zoom, buttons, printer).
PreviewOptions previewOptionsOf(const engine::Report& report);
// The report's dialog pages as modal forms; false when one was cancelled. True at once when the
// report has none or dialog controls are not available.
bool showDialogPages(engine::Report& report, const DialogControls& controls, QWidget* parent);
// The prepared pages in the modal, maximised preview.
void previewPreparedReport(engine::Report& report, QWidget* parent);
// Prepares the report on a worker thread behind a RunProgressDialog with these texts: the pages
// counted as they are laid out, Cancel stopping the run (RunStoppedError "Run cancelled ...").
// Errors propagate.
void prepareWithProgress(engine::Report& report, QWidget* parent, RunProgressTexts texts);
// The designer's and preview's texts for it, in the user's language.
RunProgressTexts preparationTexts();
// ShowReport: dialog pages, preparation with progress (errors propagate), preview.
void showReport(engine::Report& report, const DialogControls& controls, QWidget* parent);
// DesignReport: the modal designer on the report.
void designReport(engine::Report& report, const DesignerSettings& settings,
                  const DialogControls& controls, const std::vector<DataSetEntry>& dataSets,
                  QWidget* parent);
// DesignReport after the report's file could not be read: the designer on a new report that
// keeps the file's name; the first save asks before it replaces the file.
void designInsteadOfDamaged(engine::Report& report, const DesignerSettings& settings,
                            const DialogControls& controls,
                            const std::vector<DataSetEntry>& dataSets, QWidget* parent);

}  // namespace tarn::ui
